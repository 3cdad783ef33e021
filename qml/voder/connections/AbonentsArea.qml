import QtQuick
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// The Abonents page of a connections half: the shared tree page with the type and state filters,
// over the tree of every device with its abonents and channel slots; its settings menu also
// chooses the channel slots and exports. The type and state filters keep their own choice in the
// half's settings; everything else the half stores.
ConnectionsTreePage {
    id: page
    readonly property var abonentsAreaView: treeView
    // The proxy is registered at run time, beyond the linter's sight, so it is made here.
    readonly property var abonentsAreaModel: Qt.createQmlObject(
        "import voder.gui; DevAboSlotSortFilterModel { sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model; excludeDevicesWithoutAbonents: true }",
        page, "AbonentsArea")
    // The half's settings: the type and state filters are read from and written to it.
    property var settings: null
    readonly property alias typeFilter: typeFilter
    readonly property alias stateFilter: stateFilter

    readonly property var _typeItems: TolCommonUi.EnumConvert.translated.getDeviceTypesSortedExcept(
                                          [TolCommonUi.Enums.DeviceType.None, TolCommonUi.Enums.DeviceType.KP432]) // qmllint disable type
    readonly property var _stateItems: TolCommonUi.EnumConvert.translated.getDeviceConnectionStatesSortedExcept(
                                           [TolCommonUi.Enums.DeviceConnectionState.NotConfigured]) // qmllint disable type
    property bool _filtersRestored: false

    // The bridge's fixed names of device types; null without them.
    function _bridge() {
        return typeof _qml_bridge !== "undefined" && _qml_bridge && typeof _qml_bridge.deviceTypeToStr === "function"
               ? _qml_bridge : null
    }
    function _numbers(items) { return Array.from(items).map(item => item.number) }

    function clearFilter() {
        filterText = ""
        typeFilter.resetAll()
        stateFilter.resetAll()
    }

    // Columns the general settings offer for this tree, as roles.
    function availableColumns() {
        const manager = _manager()
        return manager && manager.abonentsAvailableColumns ? Array.from(manager.abonentsAvailableColumns) : []
    }

    function applyTypeSelection() {
        const chosen = Array.from(typeFilter.selectedValues || [])
        page.abonentsAreaModel.includedDeviceTypes = chosen.length > 0 ? chosen : _numbers(_typeItems)
        // After the tree has taken the filtered rows.
        if (_filtersRestored && chosen.length > 0)
            Qt.callLater(treeView.selectLastRow)
    }
    function applyStateSelection() {
        const chosen = Array.from(stateFilter.selectedValues || [])
        page.abonentsAreaModel.includedDeviceConnectionStates = chosen.length > 0 ? chosen : _numbers(_stateItems)
    }
    function restoreFilters() {
        const bridge = _bridge()
        const types = settings && bridge ? Array.from(settings.typeFilterSelectedValues || []) : []
        const restoredTypes = types.map(name => bridge.strToDeviceType(String(name)))
                                   .filter(value => _numbers(_typeItems).indexOf(value) >= 0)
        typeFilter.selectedValues = restoredTypes.length > 0 ? restoredTypes : _numbers(_typeItems)
        let states = []
        const stateText = settings ? String(settings.stateFilterSelectedValues || "") : ""
        if (stateText !== "") {
            try {
                const parsed = JSON.parse(stateText)
                if (Array.isArray(parsed))
                    states = parsed.filter(value => _numbers(_stateItems).indexOf(value) >= 0)
            } catch (error) {
                states = []
            }
        }
        stateFilter.selectedValues = states.length > 0 ? states : _numbers(_stateItems)
    }
    function storeFilters() {
        const bridge = _bridge()
        if (!settings)
            return
        if (bridge)
            settings.typeFilterSelectedValues = Array.from(page.abonentsAreaModel.includedDeviceTypes).map(value => bridge.deviceTypeToStr(value))
        settings.stateFilterSelectedValues = JSON.stringify(Array.from(page.abonentsAreaModel.includedDeviceConnectionStates))
    }

    type: Enums.ConnectionsAreaType.Abonents
    treeModel: abonentsAreaModel
    treeTakesFocus: true
    offerChannelsAndExport: true
    xlsxSaveDialog: xlsxDialog
    customFilterDescriptions: _manager() && _manager().devAboFilterCustomAttributesDescriptions
                              ? _manager().devAboFilterCustomAttributesDescriptions : []
    chooserColumns: deviceTreeColumns(availableColumns())
    sortDisabledRoles: {
        const all = typeof _dev_abo_slot_tree_model !== "undefined" && _dev_abo_slot_tree_model
                ? Array.from(_dev_abo_slot_tree_model.allColumns || []) : []
        return all.filter(column => column.sortingEnabled === false).map(column => column.role)
    }
    pageFilters: [
        FilterComboBox {
            id: typeFilter
            objectName: "typeFilter"
            Layout.preferredWidth: 100
            displayText: qsTr("Type")
            allItems: page._typeItems
            foundSome: page.abonentsAreaModel.count > 0
            onSelectedValuesChanged: page.applyTypeSelection()
        },
        FilterComboBox {
            id: stateFilter
            objectName: "stateFilter"
            Layout.preferredWidth: 100
            displayText: qsTr("State")
            allItems: page._stateItems
            foundSome: page.abonentsAreaModel.count > 0
            onSelectedValuesChanged: page.applyStateSelection()
        }
    ]
    onClearRequested: {
        clearFilter()
        customFilters.resetFilter()
    }

    Component.onCompleted: {
        abonentsAreaModel.excludedDeviceTypes = [TolCommonUi.Enums.DeviceType.None, TolCommonUi.Enums.DeviceType.KP432] // qmllint disable type
        restoreFilters()
        _filtersRestored = true
    }
    Component.onDestruction: storeFilters()

    XlsxFileDialog { id: xlsxDialog }
    TableXlsxExport {
        proxy: page.abonentsAreaModel
        xlsxSaveDialog: xlsxDialog
    }

    Connections {
        target: page._manager()
        ignoreUnknownSignals: true
        function onAbonentsAvailableColumnsChanged() {
            const offered = page.availableColumns()
            page.setShownColumns(Array.from(page.abonentsAreaModel.columnsFilter).filter(role => offered.indexOf(role) >= 0))
        }
        function onShowStatusColumn() {
            const shown = Array.from(page.abonentsAreaModel.columnsFilter)
            if (shown.indexOf(Enums.Role.Status) < 0)
                page.setShownColumns(shown.concat([Enums.Role.Status]))
        }
    }
}
