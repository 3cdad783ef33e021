import QtQuick

// Lies over a table view and reports a click beside every cell. Above the view rather than in
// it, so that the view's flicking does not swallow the press; a press on a cell or a scroll bar
// goes on to the view, and wheel turns too.
MouseArea {
    id: emptyArea
    required property TableView view
    x: view.x
    y: view.y
    width: view.width
    height: view.height
    z: 1
    onPressed: mouse => {
        const at = view.contentItem.mapFromItem(emptyArea, mouse.x, mouse.y)
        const onCell = at.x < view.contentWidth && at.y < view.contentHeight
        const onBar = mouse.x >= width - view.rightMargin || mouse.y >= height - view.bottomMargin
        mouse.accepted = !onCell && !onBar
    }
    onWheel: wheel => { wheel.accepted = false }
}
