import QtQuick
import QtQuick.Controls

// Scrolls one child vertically, fitted to the width beside the scroll bar. A child that cannot be
// laid out narrower than `minimumContentWidth` keeps that width and scrolls sideways too.
Flickable {
    id: scrollFlickable
    readonly property Item firstChild: contentItem.children.length > 0 ? contentItem.children[0] : null
    property real minimumContentWidth: 0
    readonly property real _fittedWidth: width - verticalBar.width - 3
    readonly property bool _sideways: minimumContentWidth > _fittedWidth

    implicitWidth: (firstChild ? firstChild.implicitWidth : 0) + verticalBar.width + 3
    contentWidth: firstChild ? firstChild.width : 0
    contentHeight: firstChild ? firstChild.height + (_sideways ? horizontalBar.height : 0) : 0
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {
        id: verticalBar
        policy: scrollFlickable.contentHeight > scrollFlickable.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }
    ScrollBar.horizontal: ScrollBar {
        id: horizontalBar
        policy: scrollFlickable._sideways ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }
    Binding {
        target: scrollFlickable.firstChild
        property: "width"
        value: Math.max(scrollFlickable.minimumContentWidth, scrollFlickable._fittedWidth)
        when: scrollFlickable.firstChild !== null
    }
}
