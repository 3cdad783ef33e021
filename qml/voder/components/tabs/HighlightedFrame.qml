import QtQuick
import QtQuick.Controls

// The frame under a HighlightedTabBar: outlined in the highlight colour while highlighted.
Frame {
    id: frame
    property bool highlighted: true
    background: Rectangle {
        color: "transparent"
        border.width: 1
        border.color: frame.highlighted ? frame.palette.highlight : frame.palette.mid
    }
}
