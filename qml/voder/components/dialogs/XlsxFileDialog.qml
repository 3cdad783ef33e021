import QtQuick
import QtQuick.Dialogs
import Qt.labs.platform as Platform
import voder.gui // qmllint disable unused-imports

// The save dialog of an XLSX report; entryType (the kind of rows, Abonent by default) only
// travels to the accepted handler.
FileDialog {
    property bool filtered: true
    property var entryType: Enums.EntryType.Abonent
    title: filtered ? qsTr("Export into .xlsx file") : qsTr("Export all records to xlsx file")
    fileMode: FileDialog.SaveFile
    acceptLabel: qsTr("Save")
    rejectLabel: qsTr("Cancel")
    defaultSuffix: "xlsx"
    nameFilters: [qsTr("Microsoft Excel Open Xml Spreadsheet (*.xlsx)")]
    Component.onCompleted: {
        const documents = Platform.StandardPaths.standardLocations(Platform.StandardPaths.DocumentsLocation)
        if (documents.length > 0)
            currentFolder = documents[0]
    }
}
