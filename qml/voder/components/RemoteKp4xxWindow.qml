import QtQuick
import voder.gui
import voder.gui as Common

// One managed panel in a window of its own. Closing gives the panel back to the area that opened
// the window and destroys the window; the window also closes when its panel leaves the managed
// list or the session's data go.
// qmllint disable
Window {
    id: window
    objectName: "remoteKp4xxWindow"

    property var voderKp4xxArea: null
    readonly property alias panelView: view
    readonly property alias model: proxy
    readonly property alias panelMenu: menu
    property bool _hadPanel: false
    property bool _closing: false

    width: 1920
    height: 325

    function openSingleContextMenu(pos, dev_id) {
        menu.deviceId = dev_id
        menu.deviceObj = _remote_kp4xx_model.getDeviceObject(dev_id)
        menu.rebuild()
        menu.popup(background, pos.x + view.margins, pos.y + view.margins)
        view.forceActiveFocus()
    }
    function switchDevice(dev_id) {
        if (!voderKp4xxArea)
            return
        voderKp4xxArea.forceActiveFocus()
        // Stopped before the area's face is built: a face made first would lose its start.
        _remote_kp4xx_model.setManaged(dev_id, false)
        voderKp4xxArea.model.set(dev_id)
    }

    onClosing: {
        if (_closing)
            return
        _closing = true
        switchDevice(proxy.deviceId)
        if (voderKp4xxArea)
            voderKp4xxArea.forgetWindow(window)
        window.destroy()
    }


    Rectangle {
        id: background
        anchors.fill: parent
        color: Style.palette.window

        Common.RemoteKp4xxPanelsView {
            id: view
            windowed: true
            model: proxy
            focus: true
            onOpenSingleContextMenu: (pos, deviceId) => window.openSingleContextMenu(pos, deviceId)
        }
    }

    RemoteKp4xxProxyModel {
        id: proxy
        sourceModel: _remote_kp4xx_model
        onCountChanged: {
            if (count > 0)
                window._hadPanel = true
            else if (window._hadPanel)
                Qt.callLater(window.close)
        }
    }

    Connections {
        target: _remote_kp4xx_model
        function onDeviceReset(device_id) { proxy.reset(device_id) }
    }
    Connections {
        target: typeof _qml_bridge !== "undefined" ? _qml_bridge : null
        ignoreUnknownSignals: true
        function onDataLoadedChanged() {
            if (!_qml_bridge.dataLoaded)
                _remote_kp4xx_model.deleteAllPanels(false)
        }
    }

    Component {
        id: windowMenuItem
        Common.ContextMenuItem { padding: 3 }
    }
    Common.DynamicMenu {
        id: menu
        objectName: "panelWindowMenu"
        property string deviceId: ""
        property var deviceObj: null
        function _add(text, name, run) {
            const item = objectFromComponent(windowMenuItem, { text: text, objectName: name })
            item.triggered.connect(run)
            appendItem({ object: item, isMenu: false })
        }
        function rebuild() {
            removeAll()
            _add(qsTr("Remove"), "removeItem", () => {
                const obj = _remote_kp4xx_model.getDeviceObject(menu.deviceId)
                if (window.voderKp4xxArea)
                    window.voderKp4xxArea.removeDevice(obj)
                Qt.callLater(window.close)
            })
            if (!deviceObj)
                return
            _add(qsTr("Go to device"), "goToDeviceItem", () => {
                if (typeof appWindow !== "undefined" && appWindow)
                    appWindow.navigateToConnectionsAreaRequested(menu.deviceObj)
            })
            _add(qsTr("Open on manage tab"), "openOnManageTabItem", () => Qt.callLater(window.close))
        }
        onDeviceObjChanged: rebuild()
        onClosed: Qt.callLater(() => { menu.deviceObj = null })
    }
}
