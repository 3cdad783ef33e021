import QtQuick
import QtQuick.Controls
import voder.gui

// The column menu of a table: choose the shown columns, hide the clicked one, choose which
// channel slots are shown and export reports. It calls no model: the owner answers its signals
// and the accepted file dialog (the export runs in the model, off the GUI thread).
ThemedMenu {
    id: columnsMenu
    required property Popup columnsDialog
    property int channelSlotsFilter: 0
    property bool showChannelsMenu: false
    property var channels_menu: null
    property var xlsxSaveDialog: null
    property bool showXlsxSaveDialog: false
    property var exportXlsxMenu: null
    property var csvSaveDialog: null
    property bool showCsvSaveDialog: false
    property alias hideColumnMenuItem: hideColumnItem

    signal triggered()
    signal hideColumnRequired(int column)

    function rebuildSubMenus() {
        if (channels_menu) {
            removeMenu(channels_menu)
            channels_menu.destroy()
            channels_menu = null
        }
        if (exportXlsxMenu) {
            removeMenu(exportXlsxMenu)
            exportXlsxMenu.destroy()
            exportXlsxMenu = null
        }
        if (showChannelsMenu) {
            channels_menu = channelsMenuComponent.createObject(columnsMenu)
            addMenu(channels_menu)
        }
        if (showXlsxSaveDialog) {
            exportXlsxMenu = exportMenuComponent.createObject(columnsMenu)
            addMenu(exportXlsxMenu)
        }
    }

    delegate: ContextMenuItem {}
    onShowXlsxSaveDialogChanged: rebuildSubMenus()
    onShowChannelsMenuChanged: rebuildSubMenus()
    onClosed: hideColumnItem.column = -1

    ContextMenuItem {
        id: changeColumnsItem
        objectName: "changeColumnsItem"
        text: qsTr("Change columns...")
        onTriggered: {
            const at = changeColumnsItem.mapToItem(columnsMenu.columnsDialog.parent, 0, 0)
            columnsMenu.columnsDialog.x = at.x
            columnsMenu.columnsDialog.y = at.y
            columnsMenu.columnsDialog.open()
        }
    }
    ContextMenuItem {
        id: hideColumnItem
        objectName: "hideColumnItem"
        property int column: -1
        readonly property var _neverHidden: appWindow.nonDisabledColumns ? appWindow.nonDisabledColumns : []
        text: qsTr("Hide column")
        visible: column !== -1 && _neverHidden.indexOf(column) < 0
        height: visible ? implicitHeight : 0
        onTriggered: columnsMenu.hideColumnRequired(column)
    }

    ContextMenuItem {
        id: csvItem
        objectName: "exportCsvItem"
        text: qsTr("Export displayed devices ...")
        visible: columnsMenu.showCsvSaveDialog && !!columnsMenu.csvSaveDialog
        height: visible ? implicitHeight : 0
        onTriggered: {
            columnsMenu.csvSaveDialog.filtered = true
            columnsMenu.csvSaveDialog.open()
        }
    }

    Component {
        id: channelsMenuComponent
        ListRadioMenu {
            title: qsTr("Show channel slots")
            currentValue: columnsMenu.channelSlotsFilter
            items: [
                { number: 0, string: qsTr("Occupied") },
                { number: 1, string: qsTr("No empty page") },
                { number: 2, string: qsTr("All") }
            ]
            onItemTriggered: value => {
                if (columnsMenu.channelSlotsFilter === value)
                    return
                columnsMenu.channelSlotsFilter = value
                columnsMenu.triggered()
            }
        }
    }
    Component {
        id: exportMenuComponent
        ThemedMenu {
            title: qsTr("Export of reports")
            delegate: ContextMenuItem {}
            Action { text: qsTr("Devices ..."); onTriggered: columnsMenu.openXlsxDialog(0) }
            Action { text: qsTr("Abonents ..."); onTriggered: columnsMenu.openXlsxDialog(1) }
            Action { text: qsTr("Slots ..."); onTriggered: columnsMenu.openXlsxDialog(2) }
        }
    }
    function openXlsxDialog(entryType) {
        if (!xlsxSaveDialog)
            return
        xlsxSaveDialog.entryType = entryType
        xlsxSaveDialog.open()
    }
}
