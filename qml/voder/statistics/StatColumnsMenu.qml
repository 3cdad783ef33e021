import QtQuick
import QtQuick.Controls
import voder.gui

// The header menu of a log table: open the page's column chooser, or hide the column the menu
// was opened on. The page removes the hidden column from its sort model.
ThemedMenu {
    id: columnsMenu
    property Popup columnsDialog: null
    property var nonDisabledColumns: []
    property string changeColumnsText: qsTr("Change columns...")
    property string hideColumnText: qsTr("Hide column")
    readonly property ContextMenuItem hideColumnMenuItem: ContextMenuItem {
        id: hide_column_item
        objectName: "hideColumnItem"
        property int column: -1
        readonly property bool offered: column !== -1 && columnsMenu.nonDisabledColumns.indexOf(column) < 0
        text: columnsMenu.hideColumnText
        onOfferedChanged: columnsMenu._placeHideItem()
        onTriggered: {
            columnsMenu.hideColumnRequired(column)
            columnsMenu.triggered()
        }
    }

    signal triggered()
    signal hideColumnRequired(int column)

    delegate: ContextMenuItem {}
    onClosed: hide_column_item.column = -1

    ContextMenuItem {
        id: change_columns_item
        objectName: "changeColumnsItem"
        text: columnsMenu.changeColumnsText
        onTriggered: {
            const dialog = columnsMenu.columnsDialog
            if (!dialog)
                return
            const at = change_columns_item.mapToItem(dialog.parent, 0, 0)
            dialog.x = at.x
            dialog.y = at.y
            dialog.open()
            columnsMenu.triggered()
        }
    }
    // In the menu only while it is offered, so that a hidden entry takes no room.
    function _placeHideItem() {
        let at = -1
        for (let i = 0; i < count; ++i) {
            if (itemAt(i) === hide_column_item)
                at = i
        }
        if (hide_column_item.offered && at < 0)
            addItem(hide_column_item)
        else if (!hide_column_item.offered && at >= 0)
            takeItem(at)
    }
}
