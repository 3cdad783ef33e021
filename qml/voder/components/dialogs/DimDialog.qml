import QtQuick
import QtQuick.Controls
import voder.gui

// Modal, centred over the whole window, which it veils in its half-transparent base colour; in the
// theme's colours.
Dialog {
    // Popups do not inherit the window's palette in 6.4: without it the body stays light in the
    // dark theme while texts that take the theme's colours turn white.
    palette: Style.palette
    dim: true
    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay
    Overlay.modal: Rectangle {
        color: Qt.rgba(Style.palette.base.r, Style.palette.base.g, Style.palette.base.b, 0.5)
    }
}
