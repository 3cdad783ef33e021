import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui

// Shows and edits whatever the host puts into `objectSelection.selectedObjects`: one page per
// kind of selection, all made once; only the current page holds objects. Apply and Reset act on
// the current page; with "Auto apply changes" on, an edit applies itself one turn later.
Item {
    id: area
    readonly property ObjectSelection objectSelection: ObjectSelection {}
    property real minWidth: 250
    property real maxWidth: 500

    // Pages by key; the pages another file brings stand for the empty page while that file is absent.
    readonly property string pageKind: _pageKind()
    readonly property string currentPage: pageKind === "empty" || _pageReady(pageKind) ? pageKind : "empty"
    readonly property var currentPageItem: _pageItem(currentPage)
    readonly property string headerText: currentPage === "devices" ? qsTr("Multiple devices' properties")
                                                                   : currentPage === "channels" ? qsTr("Multiple channels' properties") : ""
    readonly property bool modifiedByUser: _modifiedOn(currentPage)
    property alias headerRow: header_row
    property alias applyButton: apply_button
    property alias resetButton: reset_button
    property alias scrollView: scroll_view

    readonly property var _window: typeof appWindow === "undefined" ? null : appWindow
    readonly property bool _autoApply: !!_window && !!_window.generalSettings && _window.generalSettings.autoApplyChanges === true

    function _pageKind() {
        const s = objectSelection
        const S = ObjectSelection.State
        switch (s.selectionState) {
        case S.SingleObject: {
            const object = s.singleObject
            if (!object || object.valid !== true)
                return "empty"
            const T = Enums.EntryType
            switch (object.type) {
            case T.Device:
            case T.Abonent:
                return "deviceAbonent"
            case T.Slot:
            case T.SlotIoNode:
            case T.SlotInConnection:
            case T.SlotSelectorLayout:
                return s.icomConnection && s.icomAbonent ? "connectionAndChannel" : "empty"
            case T.IcomConnection:
                return "connectionWithChannels"
            case T.IcomAbonent:
                return "connectionAndChannel"
            default:
                return "empty"
            }
        }
        case S.MultipleDevices:
            return s.multiDeviceObject && s.multiDeviceObject.alwaysOneAbonent === true ? "oneAbonentDevices" : "devices"
        case S.MultipleAbonents:
            return "abonents"
        case S.MultipleIntercomAbonents:
        case S.MultipleSlots:
            return "channels"
        case S.MultipleIntercomConnections:
        case S.MultipleGroups:
            return "connections"
        default:
            return "empty"
        }
    }
    function _pageItem(key) {
        switch (key) {
        case "connectionWithChannels": return connection_with_channels
        case "connectionAndChannel": return connection_and_channel
        case "empty": return empty_page
        default: {
            const loader = _loaders()[key]
            return loader && loader.status === Loader.Ready ? loader.item : null
        }
        }
    }
    function _loaders() {
        return { deviceAbonent: device_page, devices: devices_page, oneAbonentDevices: one_abonent_devices_page,
                 abonents: abonents_page, channels: channels_page, connections: connections_page }
    }
    function _pageReady(key) { return _pageItem(key) !== null }
    function _isModified(object) { return !!object && object.modified === true }
    function _singleValid() { return !!objectSelection.singleObject && objectSelection.singleObject.valid === true }

    // By page key, so that every page's rule holds whether or not its file is there yet.
    function _modifiedOn(page) {
        const s = objectSelection
        const pageItem = _pageItem(page)
        switch (page) {
        case "devices":
            return _isModified(s.multiDeviceObject)
        case "oneAbonentDevices":
            return _isModified(s.multiDeviceObject) || _isModified(s.multiAbonentObject)
                    || _isModified(s.multiIntercomAbonentObject)
        case "abonents":
            return _isModified(s.multiAbonentObject) || _isModified(s.multiIntercomAbonentObject)
        case "channels":
            return _isModified(s.multiIntercomAbonentObject)
        case "connections":
            return _isModified(s.multiIntercomConnectionObject) || _isModified(s.multiIntercomAbonentObject)
        default:
            break
        }
        if (!_singleValid())
            return false
        switch (page) {
        case "connectionAndChannel":
            return _isModified(s.icomConnection) || _isModified(s.icomAbonent)
        case "deviceAbonent":
            return _isModified(s.device) || _isModified(s.abonent)
                    || _isModified(pageItem ? pageItem.icomAbonentAggrObject : null)
        case "connectionWithChannels":
            return _isModified(s.icomConnection) || _isModified(s.multiIntercomAbonentObject)
        default:
            return _isModified(s.singleObject)
        }
    }
    function _each(objects, name, onlyModified) {
        for (const object of objects)
            if (object && typeof object[name] === "function" && (!onlyModified || object.modified === true))
                object[name]()
    }

    function applyChanges() { _applyOn(currentPage) }
    function resetChanges() { _resetOn(currentPage) }
    function _applyOn(page) {
        const s = objectSelection
        const pageItem = _pageItem(page)
        switch (page) {
        case "devices":
            return _each([s.multiDeviceObject], "apply")
        case "oneAbonentDevices":
            return _each([s.multiDeviceObject, s.multiAbonentObject, s.multiIntercomAbonentObject], "apply")
        case "abonents":
            return _each([s.multiAbonentObject, s.multiIntercomAbonentObject], "apply")
        case "channels":
            return _each([s.multiIntercomAbonentObject], "apply")
        case "connections":
            return _each([s.multiIntercomConnectionObject, s.multiIntercomAbonentObject], "apply")
        default:
            break
        }
        if (!_singleValid())
            return
        switch (page) {
        case "connectionAndChannel":
            return _each([s.icomConnection], "applyConnectionAndAbonentsChanges")
        case "deviceAbonent":
            if (s.device)
                _each([s.device], "applyDeviceAndAbonentsChanges")
            else if (s.abonent && typeof s.abonent.applyChanges === "function")
                s.abonent.applyChanges(false)
            return _each([pageItem ? pageItem.icomAbonentAggrObject : null], "apply")
        case "connectionWithChannels":
            _each([s.icomConnection], "applyConnectionAndAbonentsChanges")
            return _each([s.multiIntercomAbonentObject], "apply")
        default:
            if (typeof s.singleObject.applyChanges === "function")
                s.singleObject.applyChanges(false)
        }
    }

    function _resetOn(page) {
        const s = objectSelection
        const pageItem = _pageItem(page)
        switch (page) {
        case "devices":
            return _each([s.multiDeviceObject], "reset")
        case "oneAbonentDevices":
            return _each([s.multiDeviceObject, s.multiAbonentObject, s.multiIntercomAbonentObject], "reset")
        case "abonents":
            return _each([s.multiAbonentObject, s.multiIntercomAbonentObject], "reset")
        case "channels":
            return _each([s.multiIntercomAbonentObject], "reset")
        case "connections":
            return _each([s.multiIntercomConnectionObject, s.multiIntercomAbonentObject], "reset")
        default:
            break
        }
        if (!_singleValid())
            return
        switch (page) {
        case "connectionAndChannel":
            return _each([s.icomConnection, s.icomAbonent], "resetChanges", true)
        case "deviceAbonent":
            _each([s.device, s.abonent], "resetChanges", true)
            return _each([pageItem ? pageItem.icomAbonentAggrObject : null], "reset", true)
        case "connectionWithChannels":
            _each([s.icomConnection], "resetChanges")
            return _each([s.multiIntercomAbonentObject], "reset")
        default:
            return _each([s.singleObject], "resetChanges")
        }
    }

    // Requests of one turn run once.
    property bool _applyQueued: false
    function _runQueuedApply() {
        _applyQueued = false
        applyChanges()
    }
    onModifiedByUserChanged: {
        if (modifiedByUser && _autoApply && !_applyQueued) {
            _applyQueued = true
            Qt.callLater(area._runQueuedApply) // qmllint disable type
        }
    }

    function _call(name, pages) {
        if (pages.indexOf(currentPage) >= 0 && currentPageItem && typeof currentPageItem[name] === "function")
            currentPageItem[name]()
    }
    Connections {
        target: area._window
        ignoreUnknownSignals: true
        function onCollapseExpandAllPropertiesAreas() {
            area._call("collapseExpandAll", ["deviceAbonent", "connectionAndChannel", "connectionWithChannels", "devices",
                                             "oneAbonentDevices", "abonents", "connections"])
        }
        function onExpandDevicePropertiesArea() { area._call("expandDeviceProperties", ["deviceAbonent", "oneAbonentDevices"]) }
        function onExpandLevelsArea() { area._call("expandLevels", ["deviceAbonent"]) }
        function onExpandKp4xxSpecificPropertiesArea() { area._call("expandKp4xxSpecificProperties", ["deviceAbonent"]) }
    }

    // A page's object while the page is current, null otherwise.
    function _bound(key, value) { return currentPage === key ? value : null }
    // Binds a loaded page's properties to the selection; names the page lacks are skipped.
    function _bindLoaded(loader, key, bindings, fixed) {
        const item = loader.item
        for (const name in bindings) {
            if (!(name in item))
                continue
            const selectionName = bindings[name]
            item[name] = Qt.binding(() => area._bound(key, area.objectSelection[selectionName]))
        }
        for (const name in fixed)
            if (name in item)
                item[name] = fixed[name]
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            id: header_row
            objectName: "propertiesHeader"
            visible: area.currentPage !== "empty"
            readonly property real barWidth: scroll_bar.visible ? scroll_bar.width : 0
            Layout.fillWidth: true
            Layout.rightMargin: barWidth
            Layout.minimumWidth: area.minWidth - barWidth
            Layout.maximumWidth: area.maxWidth - barWidth
            Label {
                objectName: "headerLabel"
                Layout.fillWidth: true
                text: area.headerText
                textFormat: Text.PlainText
                elide: Text.ElideRight
            }
            TolButton {
                id: apply_button
                objectName: "applyButton"
                text: qsTr("Apply")
                enabled: area.modifiedByUser
                onPressed: area.applyChanges()
            }
            TolButton {
                id: reset_button
                objectName: "resetButton"
                text: qsTr("Reset")
                enabled: area.modifiedByUser
                onPressed: area.resetChanges()
            }
        }

        Flickable {
            id: scroll_view
            objectName: "propertiesScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumWidth: area.minWidth
            Layout.maximumWidth: area.maxWidth
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: width
            contentHeight: area.currentPageItem ? area.currentPageItem.implicitHeight : 0
            ScrollBar.vertical: ScrollBar {
                id: scroll_bar
                policy: scroll_view.contentHeight > scroll_view.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }

            Item {
                id: stack
                width: scroll_view.width - scroll_bar.width - 3
                height: area.currentPageItem ? area.currentPageItem.implicitHeight : 0

                Text {
                    id: empty_page
                    objectName: "emptyPage"
                    visible: area.currentPage === "empty"
                    width: stack.width
                    text: qsTr("Please, select an entry to view its properties")
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: Style.palette.windowText
                }
                IcomConnectionAndMultiIcomAbonentPropertiesArea {
                    id: connection_with_channels
                    objectName: "connectionWithChannelsPage"
                    visible: area.currentPage === "connectionWithChannels"
                    width: stack.width
                    icomConnection: area._bound("connectionWithChannels", area.objectSelection.icomConnection)
                    icomAbonentAggrObject: area._bound("connectionWithChannels", area.objectSelection.multiIntercomAbonentObject)
                }
                IntercomConnectionAndAbonentPropertiesArea {
                    id: connection_and_channel
                    objectName: "connectionAndChannelPage"
                    visible: area.currentPage === "connectionAndChannel"
                    width: stack.width
                    icomAbonent: area._bound("connectionAndChannel", area.objectSelection.icomAbonent)
                    icomConnection: area._bound("connectionAndChannel", area.objectSelection.icomConnection)
                }
                PageLoader {
                    id: device_page
                    pageKey: "deviceAbonent"
                    source: Qt.resolvedUrl("DeviceAndAbonentPropertiesArea.qml")
                    onLoaded: area._bindLoaded(this, pageKey, { device: "device", abonent: "abonent" }, { ownAutoApply: false })
                }
                PageLoader {
                    id: devices_page
                    pageKey: "devices"
                    source: Qt.resolvedUrl("MultiDevicePropertiesArea.qml")
                    onLoaded: area._bindLoaded(this, pageKey, { aggrObject: "multiDeviceObject" }, {})
                }
                PageLoader {
                    id: one_abonent_devices_page
                    pageKey: "oneAbonentDevices"
                    source: Qt.resolvedUrl("MultiDeviceAndMultiAbonentPropertiesArea.qml")
                    onLoaded: area._bindLoaded(this, pageKey, { deviceAggrObject: "multiDeviceObject",
                                                   abonentAggrObject: "multiAbonentObject",
                                                   icomAbonentAggrObject: "multiIntercomAbonentObject" }, {})
                }
                PageLoader {
                    id: abonents_page
                    pageKey: "abonents"
                    source: Qt.resolvedUrl("MultiAbonentAndMultiIntercomAbonentPropertiesArea.qml")
                    onLoaded: area._bindLoaded(this, pageKey, { abonentAggrObject: "multiAbonentObject",
                                                   icomAbonentAggrObject: "multiIntercomAbonentObject" },
                                               { borderType: 2, layoutSpacing: 0 })
                }
                PageLoader {
                    id: channels_page
                    pageKey: "channels"
                    source: Qt.resolvedUrl("MultiIntercomAbonentPropertiesArea.qml")
                    onLoaded: area._bindLoaded(this, pageKey, { aggrObject: "multiIntercomAbonentObject" }, {})
                }
                PageLoader {
                    id: connections_page
                    pageKey: "connections"
                    source: Qt.resolvedUrl("MultiIcomConnectionAndMultiIcomAbonentPropertiesArea.qml")
                    onLoaded: {
                        area._bindLoaded(this, pageKey, { icomConnectionAggrObject: "multiIntercomConnectionObject",
                                             icomAbonentAggrObject: "multiIntercomAbonentObject" },
                                         { borderType: 1, layoutSpacing: 6 })
                        if ("onlyGroups" in item)
                            item.onlyGroups = Qt.binding(() => area.objectSelection.selectionState
                                                         === ObjectSelection.State.MultipleGroups)
                    }
                }
            }
        }
    }

    // Made the first time its selection comes, then kept: a page whose file is absent then
    // leaves the empty page in place without a load attempt for every other selection.
    onPageKindChanged: _want(pageKind)
    Component.onCompleted: _want(pageKind)
    function _want(key) {
        const loader = _loaders()[key]
        if (loader)
            loader.wanted = true
    }
    component PageLoader: Loader {
        required property string pageKey
        property bool wanted: false
        active: wanted
        objectName: pageKey + "Page"
        visible: area.currentPage === pageKey
        width: stack.width
    }
}
