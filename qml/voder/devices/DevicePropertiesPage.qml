import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import voder.gui as Common

// The devices tab's properties page: the editors of what the current list has selected, with
// Apply and Reset. Its own selection takes the list's only after the unsaved edits of the one
// shown are settled, so that an answer to the question never lands on the new selection.
ColumnLayout {
    id: page
    objectName: "devicePropertiesPage"
    required property var hostTab
    property bool isCurrent: true
    readonly property ObjectSelection propsObjectSelection: props_object_selection

    readonly property int emptyIndex: 0
    readonly property int singleIndex: 1
    readonly property int multiDeviceIndex: 2
    readonly property int multiAbonentsIndex: 3
    readonly property int currentItem: _pageFor(props_object_selection)
    readonly property bool modifiedByUser: _modifiedOn(currentItem)

    readonly property alias stack: page_stack
    readonly property alias singlePage: single_page
    readonly property alias multiDevicePage: multi_device_page
    readonly property alias multiAbonentsPage: multi_abonents_page
    readonly property alias applyButton: apply_button
    readonly property alias resetButton: reset_button
    readonly property alias resetTitlesButton: reset_titles_button
    readonly property alias resetTitlesDialog: reset_titles_dialog

    readonly property var _window: typeof appWindow === "undefined" ? null : appWindow
    readonly property bool _autoApply: !!_window && !!_window.generalSettings && _window.generalSettings.autoApplyChanges === true

    function _pageFor(selection) {
        const S = ObjectSelection.State
        if (selection.selectionState === S.MultipleDevices)
            return multiDeviceIndex
        const device = selection.selectionState === S.SingleObject ? selection.device : null
        if (!device || device.valid !== true)
            return emptyIndex
        return device.alwaysOneAbonent === true || device.isServiceDevice === true ? singleIndex : multiAbonentsIndex
    }
    function _isModified(object) { return !!object && object.modified === true }
    function _modifiedOn(index) {
        switch (index) {
        case multiDeviceIndex:
            return _isModified(props_object_selection.multiDeviceObject)
        case singleIndex:
            return _isModified(props_object_selection.device) || _isModified(props_object_selection.abonent)
                    || _isModified(single_area.icomAbonentAggrObject)
        case multiAbonentsIndex:
            return multi_abonents_page.modifiedByUser
        default:
            return false
        }
    }

    function applyChanges() {
        const s = props_object_selection
        switch (currentItem) {
        case multiDeviceIndex:
            if (s.multiDeviceObject)
                s.multiDeviceObject.apply()
            break
        case singleIndex:
            if (s.device)
                s.device.applyDeviceAndAbonentsChanges()
            single_area.icomAbonentAggrObject.apply()
            break
        case multiAbonentsIndex:
            multi_abonents_page.applyChanges()
            break
        }
    }
    function resetChanges() {
        const s = props_object_selection
        switch (currentItem) {
        case multiDeviceIndex:
            if (s.multiDeviceObject)
                s.multiDeviceObject.reset()
            break
        case singleIndex:
            if (_isModified(s.device))
                s.device.resetChanges()
            if (_isModified(s.abonent))
                s.abonent.resetChanges()
            if (_isModified(single_area.icomAbonentAggrObject))
                single_area.icomAbonentAggrObject.reset()
            break
        case multiAbonentsIndex:
            multi_abonents_page.resetChanges()
            break
        }
    }

    // Requests of one turn run once.
    function _runAutoApply() {
        if (modifiedByUser)
            applyChanges()
    }
    onModifiedByUserChanged: {
        if (modifiedByUser && isCurrent && _autoApply)
            Qt.callLater(page._runAutoApply) // qmllint disable type
    }

    function _takeSelection() {
        props_object_selection.selectedObjects = hostTab && hostTab.oppositeSelectedObjects
                ? hostTab.oppositeSelectedObjects : []
    }
    function _handOver() { Qt.callLater(page._takeSelection) } // qmllint disable type
    Connections {
        target: page.hostTab
        function onOppositeSelectedObjectsChanged() {
            // The question before another list has settled the edits: the new list's selection
            // is not asked about (or applied) again.
            if (typeof page.hostTab.takeSettledEdits === "function" && page.hostTab.takeSettledEdits())
                page._handOver()
            else
                page.hostTab.resolveUnsavedChangesAndThen(page._handOver)
        }
    }
    Component.onCompleted: _takeSelection()

    spacing: 0

    RowLayout {
        objectName: "propertiesButtons"
        Layout.fillWidth: true
        Layout.margins: Style.defaultMargin
        visible: page.currentItem !== page.emptyIndex
        TolButton {
            id: apply_button
            objectName: "applyButton"
            text: qsTr("Apply")
            enabled: page.modifiedByUser
            onPressed: page.applyChanges()
        }
        TolButton {
            id: reset_button
            objectName: "resetButton"
            text: qsTr("Reset")
            enabled: page.modifiedByUser
            onPressed: page.resetChanges()
        }
        TolButton {
            id: reset_titles_button
            objectName: "resetTitlesButton"
            visible: page.currentItem === page.multiAbonentsIndex
            text: qsTr("Reset all abonents' titles")
            onPressed: {
                reset_titles_dialog.device = page.propsObjectSelection.device
                reset_titles_dialog.open()
            }
        }
        Item { Layout.fillWidth: true }
    }

    StackLayout {
        id: page_stack
        objectName: "devicePropertiesStack"
        Layout.fillWidth: true
        Layout.fillHeight: true
        currentIndex: page.currentItem
        implicitHeight: children[currentIndex] ? children[currentIndex].implicitHeight : 0

        Item {
            objectName: "emptyPropertiesPage"
            ObjectSelection {
                id: props_object_selection
                gathersChannels: false
            }
        }
        Common.ScrollFlickable {
            id: single_page
            objectName: "singlePropertiesScroll"
            Layout.minimumWidth: 250
            Layout.maximumWidth: 500
            DeviceAndAbonentPropertiesArea {
                id: single_area
                objectName: "singleAbonentPage"
                ownAutoApply: false
                device: page.currentItem === page.singleIndex ? props_object_selection.device : null
                abonent: page.currentItem === page.singleIndex ? props_object_selection.abonent : null
            }
        }
        Common.ScrollFlickable {
            id: multi_device_page
            objectName: "multiDevicePropertiesScroll"
            Layout.minimumWidth: 250
            Layout.maximumWidth: 500
            MultiDevicePropertiesArea {
                objectName: "multiDevicePage"
                aggrObject: page.currentItem === page.multiDeviceIndex ? props_object_selection.multiDeviceObject : null
            }
        }
        DeviceAndMultipleAbonentsArea {
            id: multi_abonents_page
            objectName: "multipleAbonentsPage"
            device: page.currentItem === page.multiAbonentsIndex ? props_object_selection.device : null
        }
    }

    Common.DeviceConfirmationDialog {
        id: reset_titles_dialog
        objectName: "resetTitlesDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        title: qsTr("Mass rename abonents' titles")
        message: device ? qsTr("Please confirm resetting all device ID %1 abonents' titles to default").arg(device.id) : ""
        action: () => device.resetAllAbonentsTitles()
    }
}
