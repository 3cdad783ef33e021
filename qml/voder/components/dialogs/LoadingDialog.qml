import QtQuick
import QtQuick.Controls
import voder.gui

// A busy indicator over the veiled window that only Escape (or its user's close()) ends: Escape
// emits escaped() and closes; Return, Enter and the mouse do nothing, on it or outside it.
IconlessDialog {
    id: loading
    property bool running: true
    signal escaped()

    implicitWidth: 50
    implicitHeight: 50
    header: null
    footer: null
    background: Item {}
    closePolicy: Popup.CloseOnEscape
    Overlay.modeless: Rectangle {
        color: Qt.rgba(Style.palette.base.r, Style.palette.base.g, Style.palette.base.b, 0.5)
    }
    contentItem: BusyIndicator {
        objectName: "loadingIndicator"
        running: loading.running
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Escape) {
                event.accepted = true
                loading.escaped()
                loading.close()
            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                event.accepted = true
            }
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            hoverEnabled: false
            preventStealing: true
            propagateComposedEvents: false
        }
    }
    onOpened: contentItem.forceActiveFocus()
}
