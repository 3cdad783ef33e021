import QtQuick
import voder.gui

// Logs out through the main window, which first asks about test modes left on.
IconButton {
    icon.source: Icons.logoutIcon
    icon.width: 24
    icon.height: 24
    toolTipText: qsTr("Logout")
    onClicked: if (typeof appWindow !== "undefined" && appWindow) appWindow.logOut()
}
