import QtQuick
import QtQuick.Layouts
import voder.gui

// A label-and-editor form of two columns of equal width. Each cell takes cellWidth as its
// preferred width: left to share out the space itself, a layout gives it to the wider column.
GridLayout {
    id: grid
    readonly property real cellWidth: Math.max(0, (width - columnSpacing) / 2)

    columns: 2
    columnSpacing: Style.defaultMargin
    rowSpacing: Style.defaultLayoutSpacing
}
