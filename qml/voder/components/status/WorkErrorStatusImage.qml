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

    // Made only while it can show: a tool tip in every status cell slowed each table reset,
    // which makes every cell again.
    Loader {
        anchors.fill: parent
        active: image.hovered && image.workError
        sourceComponent: Item {
            PlainToolTip {
                objectName: "workErrorToolTip"
                text: image.workErrorDesc ? image.workErrorDesc : ""
                visible: true
            }
        }
    }
}
