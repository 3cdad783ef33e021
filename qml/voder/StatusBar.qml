import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// The window's footer: both servers' state as the current server sees it, the help text, one
// button per bottom page and the menu of the page in view.
ToolBar {
    id: statusBar
    objectName: "statusBar"
    required property var bottomStack
    required property var errorArea
    required property int bottomStackMode
    property string helpText: ""
    // Errors 1, control 2, remote panels 3 (0 is the empty page).
    readonly property int errorsPage: 1
    readonly property int controlPage: 2
    readonly property int remotePage: 3

    readonly property bool aCurrent: _qml_bridge.currentServer === TolCommonUi.Enums.ServerRedundancyRole.A

    function isActiveOrStandby(state) {
        return state === TolCommonUi.Enums.ServerRedundancyState.Active
                || state === TolCommonUi.Enums.ServerRedundancyState.Standby
    }
    // The shown state of one server, what the current server reports; the net suffix and the
    // colour follow the server's own state.
    function stateText(shown, own, net_idx) {
        let text = TolCommonUi.EnumConvert.translated.serverStateToStr(shown)
        if (isActiveOrStandby(own))
            text += qsTr(" (net %1)").arg(net_idx + 1)
        return text
    }
    function stateColor(own) {
        if (own === TolCommonUi.Enums.ServerRedundancyState.Active)
            return Style.greenText
        if (own === TolCommonUi.Enums.ServerRedundancyState.Standby)
            return Style.palette.text
        return Style.redText
    }
    function lostToolTip(server) {
        return qsTr("The complex communication will be lost after switching servers. Please check your connection settings to server ") + server
    }
    function pageClicked(index) {
        if (bottomStack.currentIndex !== index)
            bottomStack.currentIndex = index
        else if (bottomStackMode === 0)
            bottomStack.currentIndex = 0
    }

    component ServerState: RowLayout {
        id: serverState
        required property string server
        required property bool current
        required property int shown
        required property int own
        required property int netIdx
        spacing: 5
        Label {
            text: serverState.server + ":"
            font.underline: serverState.current
            textFormat: Text.PlainText
        }
        Label {
            objectName: "serverState" + serverState.server
            text: statusBar.stateText(serverState.shown, serverState.own, serverState.netIdx)
            color: statusBar.stateColor(serverState.own)
            textFormat: Text.PlainText
            HoverHandler { id: stateHover }
            ToolTip.visible: stateHover.hovered && serverState.own === TolCommonUi.Enums.ServerRedundancyState.Inactive
            ToolTip.text: statusBar.lostToolTip(serverState.server)
        }
    }

    component PageButton: ToolButton {
        id: pageButton
        required property int index
        checked: statusBar.bottomStack.currentIndex === index
        onClicked: statusBar.pageClicked(index)
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        spacing: 8

        ServerState {
            objectName: "serverLabelA"
            server: "A"
            current: statusBar.aCurrent
            shown: statusBar.aCurrent ? _qml_bridge.serverStateA : _qml_bridge.partnerStateB
            own: _qml_bridge.serverStateA
            netIdx: _qml_bridge.serverNetIdxA
        }
        ToolSeparator {}
        ServerState {
            objectName: "serverLabelB"
            server: "B"
            current: !statusBar.aCurrent
            shown: statusBar.aCurrent ? _qml_bridge.partnerStateA : _qml_bridge.serverStateB
            own: _qml_bridge.serverStateB
            netIdx: _qml_bridge.serverNetIdxB
        }
        ToolSeparator {}
        Label {
            objectName: "helpText"
            Layout.fillWidth: true
            text: statusBar.helpText
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
        }
        PageButton {
            id: errors_button
            objectName: "errorsButton"
            index: statusBar.errorsPage
            text: qsTr("Errors")
            readonly property bool showError: statusBar.errorArea.errorOccured && !checked
            readonly property bool showWarning: !showError && statusBar.errorArea.warningOccured && !checked
            onClicked: statusBar.errorArea.reset()
            onCheckedChanged: if (!checked) statusBar.errorArea.reset()
            contentItem: Text {
                text: errors_button.text
                font: errors_button.font
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                opacity: errors_button.enabled ? 1 : 0.3
                color: errors_button.showError ? Style.redText
                                               : errors_button.showWarning ? Style.warningButtonTxtColor
                                                                           : errors_button.activeFocus ? Style.palette.text : Style.palette.buttonText
            }
            background: Rectangle {
                objectName: "errorsButtonBackground"
                implicitWidth: 60
                implicitHeight: 28
                radius: 2
                opacity: errors_button.pressed || errors_button.showError || errors_button.showWarning ? 1 : 0.5
                color: errors_button.showError ? Style.errorButtonBkgColor
                                               : errors_button.showWarning ? Style.warningButtonBkgColor
                                                                           : errors_button.pressed || errors_button.checked || errors_button.highlighted
                                                                             ? Style.palette.mid : Style.palette.button
                border.width: 1
                border.color: errors_button.showError ? Style.redText
                                                      : errors_button.showWarning ? Style.warningButtonTxtColor
                                                                                  : errors_button.hovered ? Style.palette.dark
                                                                                                          : errors_button.checked ? Style.palette.shadow : Style.palette.button
            }
        }
        PageButton {
            objectName: "controlButton"
            index: statusBar.controlPage
            text: qsTr("Control")
            visible: _qml_bridge.dataLoaded
        }
        PageButton {
            objectName: "manageButton"
            index: statusBar.remotePage
            text: qsTr("Manage")
            visible: _qml_bridge.dataLoaded && _qml_bridge.currentUserRole !== TolCommonUi.Enums.UserRole.Operator
        }
        IconButton {
            id: menu_button
            objectName: "bottomMenuButton"
            icon.source: Icons.settingsButton
            onClicked: {
                const page = statusBar.bottomStack.currentIndex
                const menu = page === statusBar.errorsPage ? errors_menu
                           : page === statusBar.controlPage ? control_menu
                           : page === statusBar.remotePage ? remote_menu : null
                if (menu)
                    menu.popup(menu_button, 0, -menu.implicitHeight)
            }
        }
    }

    ThemedMenu {
        id: errors_menu
        objectName: "errorsMenu"
        MenuItem {
            text: qsTr("Clear all errors")
            onTriggered: statusBar.errorArea.clear()
        }
    }
    // The page in view, whose own dialogs ask before anything is lost.
    function _page(index) { return statusBar.bottomStack.children[index] || null }
    ThemedMenu {
        id: control_menu
        objectName: "controlMenu"
        MenuItem {
            objectName: "addCellItem"
            text: qsTr("Add cell")
            onTriggered: _control_model.addCells(1)
        }
        MenuItem {
            objectName: "addCellsItem"
            text: qsTr("Add cells...")
            onTriggered: statusBar._page(statusBar.controlPage).openAddCellsDialog()
        }
        MenuItem {
            objectName: "clearAllCellsItem"
            text: qsTr("Clear all cells")
            onTriggered: statusBar._page(statusBar.controlPage).clearAllAbonents()
        }
        MenuItem {
            objectName: "deleteAllCellsItem"
            text: qsTr("Delete all cells")
            onTriggered: statusBar._page(statusBar.controlPage).deleteAllCells()
        }
    }
    ThemedMenu {
        id: remote_menu
        objectName: "remotePanelsMenu"
        MenuItem {
            objectName: "managePanelItem"
            text: qsTr("Manage panel")
            onTriggered: _remote_kp4xx_model.addPanels(1)
        }
        MenuItem {
            objectName: "deleteAllPanelsItem"
            text: qsTr("Delete all panels")
            onTriggered: _remote_kp4xx_model.deleteAllPanels(true)
        }
    }
}
