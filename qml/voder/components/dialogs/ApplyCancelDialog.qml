import QtQuick
import QtQuick.Controls
import voder.gui

// An input dialog answered by "Apply" and "Cancel". Apply, Enter and Return ask for
// `applyRequested` only while `canApply`; the owner acts and closes. Escape closes while
// `canCloseByEscape`. The owner's content hands its keys to `onKeyPressed`.
IconlessDialog {
    id: applyCancel
    property bool canApply: true
    property bool canCloseByEscape: true
    property int buttonsAlignment: 0
    readonly property alias applyButton: apply_button

    signal applyRequested()

    function requestApply() {
        if (canApply)
            applyRequested()
    }
    function onKeyPressed(event) {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            requestApply()
        } else if (event.key === Qt.Key_Escape) {
            event.accepted = true
            if (canCloseByEscape)
                close()
        }
    }

    parent: Overlay.overlay
    palette: Style.palette  // popups do not inherit the window's in 6.4
    footer: DialogButtonBox {
        palette: applyCancel.palette
        alignment: applyCancel.buttonsAlignment
        Keys.onPressed: event => applyCancel.onKeyPressed(event)
        Button {
            id: apply_button
            objectName: "applyButton"
            text: qsTr("Apply")
            enabled: applyCancel.canApply
            onClicked: applyCancel.requestApply()
        }
        Button {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            onClicked: applyCancel.close()
        }
    }
}
