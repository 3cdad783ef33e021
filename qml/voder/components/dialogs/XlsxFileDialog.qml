import QtQuick
import voder.gui

// The save dialog of an XLSX report; entryType (the kind of rows, Abonent by default) only
// travels to the accepted handler.
ExportFileDialog {
    property bool filtered: true
    property var entryType: Enums.EntryType.Abonent
    title: filtered ? qsTr("Export into .xlsx file") : qsTr("Export all records to xlsx file")
    defaultSuffix: "xlsx"
    nameFilters: [qsTr("Microsoft Excel Open Xml Spreadsheet (*.xlsx)")]
}
