import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import voder.gui as Common

// The sine-detector page of the devices tab: Add (a detector for an abonent picked from the
// device tree), Delete, and the settings all detectors share, edited in memory and sent with
// Apply; below them the detectors' table. Rows come and go with the server's notifications only.
Item {
    id: page
    objectName: "sinusDetectorTabArea"
    required property bool isCurrent
    property var selectedDevice: null
    property bool editMode: false
    readonly property bool deviceValid: !!selectedDevice && selectedDevice.valid === true
    // Published by the controller; a console without it shows an empty page.
    readonly property var detectorModel: typeof _sinus_detector_model !== "undefined" ? _sinus_detector_model : null
    property alias table: table
    property alias header: header
    property alias chooser: chooser

    // The chosen tree row's abonent: an abonent's own id, a device's only abonent's (empty for
    // several, which the model ignores). The entry is read through the tree's checked handle.
    function createForIndex(idx) {
        if (!idx || idx.valid !== true || !idx.model || !detectorModel)
            return
        const handle = idx.model.data(idx, Enums.Role.EntryPtr)
        const object = handle ? _icom_data_manager.getObject(handle) : null
        if (!object || (object.type !== Enums.EntryType.Abonent && object.type !== Enums.EntryType.Device))
            return
        detectorModel.createDetector(object.abonentId === undefined || object.abonentId === null
                                             ? "" : String(object.abonentId))
    }

    component SinusDetectorHeader: ColumnLayout {
        property alias addButton: add_button
        property alias deleteButton: delete_button
        property alias applyButton: apply_button
        property alias editButton: edit_button
        property alias freqField: freq_field
        property alias thresholdField: threshold_field
        property alias gendBFSField: gen_field
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            Button {
                id: add_button
                objectName: "addButton"
                text: qsTr("Add")
                enabled: page.deviceValid
                onClicked: {
                    const at = add_button.mapToItem(page, 0, 0)
                    chooser.setCoordinates(at.x, at.y)
                    chooser.open()
                }
            }
            Button {
                id: delete_button
                objectName: "deleteButton"
                text: qsTr("Delete")
                enabled: table.currentSinusDetectorIndex !== null
                onClicked: {
                    const index = table.currentSinusDetectorIndex
                    if (index && page.detectorModel)
                        page.detectorModel.deleteDetector(table.abonentIdOfRow(index.row))
                }
            }
            Item { Layout.fillWidth: true }
            Button {
                id: apply_button
                objectName: "applyButton"
                text: qsTr("Apply")
                enabled: page.editMode
                onClicked: {
                    if (page.detectorModel)
                        page.detectorModel.applySinusDetectorCommonConfig()
                    page.editMode = false
                }
            }
            Button {
                id: edit_button
                objectName: "editButton"
                text: page.editMode ? qsTr("Cancel") : qsTr("Edit")
                onClicked: {
                    if (page.editMode && page.detectorModel)
                        page.detectorModel.resetSinusDetectorCommonConfig()
                    page.editMode = !page.editMode
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            Label {
                text: qsTr("Detector/generator freq")
                textFormat: Text.PlainText
            }
            Common.ObjectIntTextField {
                id: freq_field
                objectName: "freqField"
                Layout.preferredWidth: 70
                object: page.detectorModel
                propertyName: "sinusDetectorGenFreq"
                validCheck: false
                from: 0
                to: 999999
                readOnly: !page.editMode
            }
            Label {
                text: qsTr("Threshold")
                textFormat: Text.PlainText
            }
            Common.ObjectDoubleTextField {
                id: threshold_field
                objectName: "thresholdField"
                Layout.preferredWidth: 70
                object: page.detectorModel
                propertyName: "sinusDetectorThreshold"
                validCheck: false
                decimals: 3
                from: 0
                to: 999999
                readOnly: !page.editMode
            }
            Label {
                text: qsTr("Generator dBFS")
                textFormat: Text.PlainText
            }
            Common.ObjectDoubleTextField {
                id: gen_field
                objectName: "gendBFSField"
                Layout.preferredWidth: 70
                object: page.detectorModel
                propertyName: "sinusGendBFS"
                validCheck: false
                decimals: 2
                from: -100
                to: 999999
                readOnly: !page.editMode
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 4
        SinusDetectorHeader {
            id: header
            Layout.fillWidth: true
        }
        SinusDetectorTableView {
            id: table
            Layout.fillWidth: true
            Layout.fillHeight: true
            isCurrent: page.isCurrent
        }
    }

    Common.AbonentSearchMenu {
        id: chooser
        objectName: "detectorChooser"
        sourceModel: _dev_abo_slot_tree_model
        onSourceModelIdxSelected: idx => page.createForIndex(idx)
    }
}
