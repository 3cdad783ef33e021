import QtQuick
import QtQuick.Controls

// Scrolls one child horizontally, fitted to the height above the scroll bar.
Flickable {
    id: horizontalFlickable
    readonly property Item firstChild: contentItem.children.length > 0 ? contentItem.children[0] : null

    implicitHeight: (firstChild ? firstChild.implicitHeight : 0) + horizontalBar.height + 3
    contentWidth: firstChild ? firstChild.width : 0
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.horizontal: ScrollBar {
        id: horizontalBar
        policy: horizontalFlickable.contentWidth > horizontalFlickable.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }
    Binding {
        target: horizontalFlickable.firstChild
        property: "height"
        value: horizontalFlickable.height - horizontalBar.height - 3
        when: horizontalFlickable.firstChild !== null
    }
}
