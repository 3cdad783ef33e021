import QtQuick
import QtQuick.Controls
import voder.gui

// Modal, centred over the whole window, which it veils in its half-transparent base colour.
Dialog {
    dim: true
    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay
    Overlay.modal: Rectangle {
        color: Qt.rgba(Style.palette.base.r, Style.palette.base.g, Style.palette.base.b, 0.5)
    }
}
