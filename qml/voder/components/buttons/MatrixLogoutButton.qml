import QtQuick
import QtQuick.Controls
import voder.gui

// The logout button of the operator's matrix.
ManagerMatrixButton {
    id: matrixLogout
    implicitWidth: Style.managerMatrixButtonsHeight
    implicitHeight: Style.managerMatrixButtonsHeight
    display: AbstractButton.IconOnly
    icon.source: "qrc:/qt/qml/voder/gui/qml/resources/images/outline_logout_black_36_mdpi.png"
    icon.width: 36
    icon.height: 36
    icon.color: Style.managerMatrixButtonsIconColor
    onClicked: if (typeof appWindow !== "undefined" && appWindow) appWindow.logOut()
    PlainToolTip {
        visible: matrixLogout.hovered
        text: qsTr("Logout")
    }
}
