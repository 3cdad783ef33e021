import QtQuick
import QtQuick.Controls
import voder.gui

// A round lamp for the state of one RTP stream, with a label above the pointer while hovered;
// the label lives in labelParent so that the table cell does not clip it.
Rectangle {
    id: bulb
    property int state: -1
    required property string toolText
    required property var labelParent

    width: 16
    height: 16
    radius: 8
    border.width: 1
    border.color: Style.palette.midlight
    color: {
        switch (bulb.state) {
        case -1: return Style.colorGroup.lampGrey
        case 0: return Style.colorGroup.lampRed
        case 1: return Style.colorGroup.lampGreen
        case 2: return Style.colorGroup.lampYellow
        default: return "transparent"
        }
    }

    HoverHandler {
        id: hover
        objectName: "bulbHover"
        readonly property int rootX: bulb.labelParent ? bulb.mapToItem(bulb.labelParent, point.position.x, point.position.y).x : 0
        readonly property int rootY: bulb.labelParent ? bulb.mapToItem(bulb.labelParent, point.position.x, point.position.y).y : 0
    }

    // Made only while hovered: a label for every bulb of a table slowed each model reset, which
    // makes every cell again.
    Loader {
        parent: bulb.labelParent
        active: hover.hovered
        sourceComponent: Label {
            objectName: "bulbLabel"
            x: hover.rootX
            y: hover.rootY - 20
            text: bulb.toolText
            textFormat: Text.PlainText
            background: Rectangle {}
        }
    }
}
