import QtQuick
import voder.gui

// A work error, its description in a tool tip while the hosting cell is hovered. The text comes
// from the server, so it is shown as plain text.
StatusImage {
    id: image
    required property bool workError
    required property string workErrorDesc
    property bool hovered: false
    source: workError ? (isWhite ? Icons.warningWhite : Icons.warningBlack) : ""

    PlainToolTip {
        objectName: "workErrorToolTip"
        text: image.workErrorDesc ? image.workErrorDesc : ""
        visible: image.hovered && image.workError
    }
}
