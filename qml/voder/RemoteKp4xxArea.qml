import QtQuick
import QtQuick.Controls
import voder.gui
import voder.gui as Common

// The managed key panels that are not in a window of their own, one below the other. The list
// and its storage are `_remote_kp4xx_model`'s; the area holds which of them it shows (its proxy),
// adds and removes panels, and moves a panel into a window and back. A panel's monitoring is
// stopped before it shows in a new place, so that the face built there starts it again.
// qmllint disable
Item {
    id: area
    objectName: "remoteKp4xxArea"

    property var model: proxy
    readonly property alias panelView: view
    readonly property alias panelMenu: menu
    readonly property alias alreadyAssignedDialog: warning
    // The faces the view and the windows build (see the view's table); null keeps the view's own.
    property var faceComponents: null
    readonly property var _source: _remote_kp4xx_model
    readonly property bool _hasWindow: typeof appWindow !== "undefined" && !!appWindow

    function _treeIndex(obj) {
        return obj && obj.entryPtr !== undefined ? _dev_abo_slot_tree_model.getPersistentModelIndex(obj.entryPtr) : null
    }
    function _isValidIndex(idx) { return !!idx && idx.valid === true }

    function assignObject(obj) {
        const idx = _treeIndex(obj)
        if (!_isValidIndex(idx))
            return
        const row = _source.getDeviceRow(obj.id)
        if (row === -1) {
            view.currentIndex = -1
            checkAssign(obj, idx, -1)
            return
        }
        const shownRow = view.rowOf(obj.id)
        if (shownRow >= 0)
            view.currentIndex = shownRow
        assignOrReplace(idx, row)
    }
    function assignOrReplace(model_idx, row) {
        if (!_isValidIndex(model_idx) || row === undefined || row === null || row < 0)
            return
        checkAssign(_source.getDeviceObject(row), model_idx, row)
    }
    function checkAssign(obj, idx, row) {
        const message = _source.checkAlreadyAssigned(idx)
        if (message === "") {
            assignIdxToRow(obj, idx, row)
            return
        }
        warning.message = message
        warning.open()
    }
    function assignIdxToRow(obj, idx, row) {
        if (!obj || !idx || row === undefined || row === null)
            return
        _source.assign(idx)
        proxy.set(obj.id)
    }
    function removeDevice(obj) {
        if (!obj)
            return
        const idx = _treeIndex(obj)
        proxy.reset(obj.id)
        if (_isValidIndex(idx))
            _source.deletePanel(idx)
    }
    function removeWithCheck(obj) { removeDevice(obj) }
    function clear(obj) {
        if (obj)
            proxy.reset(obj.id)
    }
    function positionAtDeviceId(device_id) {
        if (_source.getDeviceRow(device_id) < 0)
            return
        const row = view.rowOf(device_id)
        if (row < 0)
            return
        view.currentIndex = row
        view.positionViewAtIndex(row, ListView.Contain)
        const item = view.itemAtIndex(row)
        if (item)
            item.forceActiveFocus()
    }
    function openSingleContextMenu(pos, deviceId, props) {
        menu.windowProperties = props
        menu.deviceId = deviceId
        menu.deviceObj = _source.getDeviceObject(deviceId)
        menu.rebuild()
        menu.popup(area, pos.x + view.margins, pos.y + view.margins)
        view.forceActiveFocus()
    }

    // The open windows, each destroyed when it closes.
    property var windows: []
    function openOnDettachedWindow(id, windowProperties) {
        const obj = _source.getDeviceObject(id)
        if (!obj)
            return null
        clear(obj)
        const props = windowProperties && windowProperties.length > 0 ? windowProperties[0] : {}
        const made = windowComponent.createObject(null, {
            x: props.x !== undefined ? props.x : 100,
            y: props.y !== undefined ? props.y : 100,
            width: props.width !== undefined ? props.width : 1920,
            height: props.height !== undefined ? props.height : 325,
            title: (props.title || "") + " " + (props.type || ""),
            flags: Qt.Window | Qt.WindowCloseButtonHint | Qt.WindowMinimizeButtonHint | Qt.WindowTitleHint,
            voderKp4xxArea: area
        })
        if (!made)
            return null
        if (faceComponents)
            made.panelView.faceComponents = faceComponents
        windows = windows.concat([made])
        if (_hasWindow) {
            if (appWindow.kp4xx_windows !== undefined)
                appWindow.kp4xx_windows = Array.from(appWindow.kp4xx_windows).concat([made])
            if (appWindow.palette !== undefined)
                made.palette = appWindow.palette
        }
        // Stopped before the window's face is built: a face made first would lose its start.
        _source.setManaged(id, false)
        made.model.set(id)
        made.show()
        return made
    }
    // A window that closed: it leaves both lists and is destroyed.
    function forgetWindow(w) {
        windows = windows.filter(other => other !== w)
        if (_hasWindow && appWindow.kp4xx_windows !== undefined)
            appWindow.kp4xx_windows = Array.from(appWindow.kp4xx_windows).filter(other => other !== w)
    }

    Component.onDestruction: {
        for (const w of windows.slice())
            if (w)
                w.close()
    }

    Component {
        id: windowComponent
        Common.RemoteKp4xxWindow {}
    }

    Connections {
        target: area._source
        function onRemoteDevicesRestore(devs) {
            for (const dev of Array.from(devs || [])) {
                if (!dev || !dev.id)
                    continue
                area._source.setManaged(dev.id, false)
                proxy.set(dev.id)
            }
        }
    }
    Connections {
        target: typeof _qml_bridge !== "undefined" ? _qml_bridge : null
        ignoreUnknownSignals: true
        function onDataLoadedChanged() {
            if (!_qml_bridge.dataLoaded)
                area._source.deleteAllPanels(false)
        }
    }

    // A drop outside the faces' key slots: exactly one device with a place in the tree.
    function dropOnArea(drop) {
        const source = drop ? drop.source : null
        const objects = source && source.draggedObjects ? Array.from(source.draggedObjects) : []
        if (objects.length !== 1 || !objects[0] || objects[0].type !== Enums.EntryType.Device)
            return
        const idx = _treeIndex(objects[0])
        if (_isValidIndex(idx))
            checkAssign(objects[0], idx, -1)
    }
    Rectangle {
        anchors.fill: parent
        color: Style.palette.window
    }
    DropArea {
        objectName: "panelAreaDrop"
        anchors.fill: parent
        onDropped: (drop) => area.dropOnArea(drop)
    }

    RemoteKp4xxProxyModel {
        id: proxy
        sourceModel: _remote_kp4xx_model
    }

    Common.RemoteKp4xxPanelsView {
        id: view
        model: proxy
        focus: true
        Binding on faceComponents {
            when: area.faceComponents !== null
            value: area.faceComponents
        }
        onOpenSingleContextMenu: (pos, deviceId, props) => area.openSingleContextMenu(pos, deviceId, props)
    }

    Component {
        id: areaMenuItem
        MenuItem {}
    }
    Common.DynamicMenu {
        id: menu
        objectName: "panelAreaMenu"
        property string deviceId: ""
        property var deviceObj: null
        property var windowProperties: []
        function _add(text, name, run) {
            const item = objectFromComponent(areaMenuItem, { text: text, objectName: name })
            item.triggered.connect(run)
            appendItem({ object: item, isMenu: false })
        }
        onDeviceObjChanged: rebuild()
        function rebuild() {
            removeAll()
            _add(qsTr("Remove"), "removeItem", () => {
                const obj = area._source.getDeviceObject(menu.deviceId)
                proxy.reset(menu.deviceId)
                area.removeDevice(obj)
            })
            if (!deviceObj)
                return
            _add(qsTr("Go to device"), "goToDeviceItem", () => {
                if (area._hasWindow)
                    appWindow.navigateToConnectionsAreaRequested(menu.deviceObj)
            })
            _add(qsTr("Open on remote window"), "openOnRemoteWindowItem",
                 () => area.openOnDettachedWindow(menu.deviceId, menu.windowProperties))
        }
        onClosed: Qt.callLater(() => { menu.deviceObj = null })
    }

    Common.WarningDialog {
        id: warning
        objectName: "panelAlreadyAssignedDialog"
        title: qsTr("Already assigned")
        footer: DialogButtonBox {
            palette: warning.palette
            Button {
                objectName: "closeButton"
                text: qsTr("Close")
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                onClicked: warning.close()
            }
        }
        onClosed: message = ""
    }
}
