import QtQuick
import QtQuick.Dialogs
import Qt.labs.platform as Platform

// Save dialogs of the exports, starting in the user's documents folder.
FileDialog {
    property bool filtered: false
    title: filtered ? qsTr("Export displayed devices to CSV file") : qsTr("Export all devices to CSV file")
    fileMode: FileDialog.SaveFile
    acceptLabel: qsTr("Save")
    rejectLabel: qsTr("Cancel")
    defaultSuffix: "csv"
    nameFilters: [qsTr("Comma separated values file (*.csv)")]
    Component.onCompleted: {
        const documents = Platform.StandardPaths.standardLocations(Platform.StandardPaths.DocumentsLocation)
        if (documents.length > 0)
            currentFolder = documents[0]
    }
}
