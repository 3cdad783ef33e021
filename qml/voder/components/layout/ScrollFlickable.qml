import QtQuick
import QtQuick.Controls

// Scrolls one child vertically, fitted to the width beside the scroll bar.
Flickable {
    id: scrollFlickable
    readonly property Item firstChild: contentItem.children.length > 0 ? contentItem.children[0] : null

    implicitWidth: (firstChild ? firstChild.implicitWidth : 0) + verticalBar.width + 3
    contentHeight: firstChild ? firstChild.height : 0
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {
        id: verticalBar
        policy: scrollFlickable.contentHeight > scrollFlickable.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    }
    Binding {
        target: scrollFlickable.firstChild
        property: "width"
        value: scrollFlickable.width - verticalBar.width - 3
        when: scrollFlickable.firstChild !== null
    }
}
