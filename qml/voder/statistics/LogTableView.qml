import QtQuick
import voder.gui

// The table of a logging page over its sort model: the kit's table with text cells, widths by
// role from the page.
BaseTableArea {
    id: logTable
    objectName: "logTable"
    showTextToolTip: true
}
