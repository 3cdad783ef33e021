import QtQuick
import voder.gui

// The save dialog of a CSV export.
ExportFileDialog {
    property bool filtered: false
    title: filtered ? qsTr("Export displayed devices to CSV file") : qsTr("Export all devices to CSV file")
    defaultSuffix: "csv"
    nameFilters: [qsTr("Comma separated values file (*.csv)")]
}
