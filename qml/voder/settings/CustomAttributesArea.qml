import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import "common" as SettingsCommon

// The definitions of the custom attributes that devices, abonents and groups may carry, and the
// form of the current one. Every change is a request through the data manager; the list and the
// form change only when the data manager publishes the server's new list.
Item {
    id: attributesArea
    objectName: "customAttributesArea"
    readonly property var attributes: Array.from(_icom_data_manager.customAttributesList || [])
    property int currentIndex: -1
    readonly property var currentModelData: currentIndex >= 0 && currentIndex < attributes.length ? attributes[currentIndex] : null
    readonly property bool isNew: currentModelData === null
    readonly property bool modified: {
        const m = currentModelData
        if (!m)
            return id_field.text !== "" || ru_field.text !== "" || en_field.text !== "" || filter_box.checked
                    || abonents_box.checked || devices_box.checked || groups_box.checked
        return id_field.text !== String(m.id) || ru_field.text !== String(m.titleRu || "")
                || en_field.text !== String(m.titleEn || "") || filter_box.checked !== !!m.enableFilter
                || abonents_box.checked !== !!m.enableForAbonents || devices_box.checked !== !!m.enableForDevices
                || groups_box.checked !== !!m.enableForGroups
    }
    readonly property bool createdAttributeIdAlreadyExists: isNew && id_field.text !== ""
                                                            && attributes.some(a => a.id === id_field.text)
    readonly property bool atLeastOneTitle: ru_field.text !== "" || en_field.text !== ""
    readonly property bool atLeastOneEnabled: abonents_box.checked || devices_box.checked || groups_box.checked
    readonly property bool valid: id_field.text !== "" && !createdAttributeIdAlreadyExists && atLeastOneTitle
                                  && atLeastOneEnabled
    readonly property bool modifiedByUser: modified
    readonly property bool canApplyChanges: valid
    property alias list: attributes_list
    property alias idField: id_field
    property alias titleRuField: ru_field
    property alias titleEnField: en_field
    property alias filterBox: filter_box
    property alias abonentsBox: abonents_box
    property alias devicesBox: devices_box
    property alias groupsBox: groups_box
    property alias addButton: add_button
    property alias removeButton: remove_button
    property alias applyButton: apply_button
    property alias resetButton: reset_button
    property alias removeDialog: remove_dialog

    function hostDialog() { return typeof apply_unsaved_dialog !== "undefined" ? apply_unsaved_dialog : null }
    function findIndexById(id) { return attributes.findIndex(a => a.id === id) }
    function selectIndex(index) {
        currentIndex = index
        reset()
    }
    function changeIndex(new_index) {
        if (new_index === currentIndex)
            return
        const dialog = hostDialog()
        if (modified && dialog) {
            if (new_index >= 0) {
                const id = attributes[new_index].id
                dialog.openAndThen(() => attributesArea.selectIndex(attributesArea.findIndexById(id)))
            } else {
                dialog.openAndThen(() => attributesArea.selectIndex(-1))
            }
            return
        }
        selectIndex(new_index)
    }
    function reset() {
        const m = currentModelData
        id_field.text = m ? String(m.id) : ""
        ru_field.text = m ? String(m.titleRu || "") : ""
        en_field.text = m ? String(m.titleEn || "") : ""
        filter_box.checked = !!m && !!m.enableFilter
        abonents_box.checked = !!m && !!m.enableForAbonents
        devices_box.checked = !!m && !!m.enableForDevices
        groups_box.checked = !!m && !!m.enableForGroups
    }
    function applyChanges() {
        if (!modified || !valid)
            return
        const definition = {
            id: id_field.text,
            titleRu: ru_field.text,
            titleEn: en_field.text,
            enableFilter: filter_box.checked,
            enableForAbonents: abonents_box.checked,
            enableForDevices: devices_box.checked,
            enableForGroups: groups_box.checked
        }
        if (isNew)
            _icom_data_manager.createCustomAttribute(definition)
        else
            _icom_data_manager.changeCustomAttribute(definition)
    }
    function resetChanges() { reset() }
    function askRemove() {
        if (isNew)
            return
        remove_dialog.attributeId = String(currentModelData.id)
        remove_dialog.open()
    }

    // A new list is a new model: its first entry becomes current and the form follows.
    onAttributesChanged: selectIndex(attributes.length > 0 ? 0 : -1)
    Component.onCompleted: selectIndex(attributes.length > 0 ? 0 : -1)

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 6
        spacing: 4
        SettingsCommon.TitleLabel {
            Layout.leftMargin: Style.settingsLeftMargin
            text: qsTr("Custom attributes")
        }
        ScrollFlickableHorizontal {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Flow {
                flow: Flow.TopToBottom
                spacing: Style.settingsLeftMargin / 2
                leftPadding: Style.settingsLeftMargin
                SettingsCommon.SettingsBackgroundRectangle {
                    width: Style.settingPaneMinimumWidth
                    height: list_column.implicitHeight + 2
                    color: Style.palette.base
                    ColumnLayout {
                        id: list_column
                        anchors.fill: parent
                        anchors.margins: 1
                        ListView {
                            id: attributes_list
                            objectName: "attributesList"
                            Layout.fillWidth: true
                            Layout.preferredHeight: Math.max(170, Math.min(contentHeight, 300))
                            clip: true
                            spacing: -1
                            boundsBehavior: Flickable.StopAtBounds
                            model: attributesArea.attributes
                            currentIndex: attributesArea.currentIndex
                            ScrollBar.vertical: ScrollBar {
                                id: attributes_bar
                                policy: attributes_list.contentHeight > attributes_list.height ? ScrollBar.AlwaysOn
                                                                                               : ScrollBar.AlwaysOff
                            }
                            delegate: Rectangle {
                                id: attribute_row
                                required property int index
                                required property var modelData
                                readonly property bool current: index === attributesArea.currentIndex
                                readonly property alias text: row_label.text
                                width: ListView.view.width - (attributes_bar.visible && attributes_bar.size < 1 ? attributes_bar.width : 0)
                                height: 26
                                border.width: 1
                                border.color: Style.palette.window
                                color: current ? Style.palette.highlight : Style.palette.base
                                Label {
                                    id: row_label
                                    anchors.fill: parent
                                    leftPadding: 6
                                    verticalAlignment: Text.AlignVCenter
                                    elide: Text.ElideRight
                                    textFormat: Text.PlainText
                                    color: attribute_row.current ? Style.palette.highlightedText : Style.palette.text
                                    text: String(attribute_row.modelData.title)
                                }
                                TapHandler { onTapped: attributesArea.changeIndex(attribute_row.index) }
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.margins: 4
                            Item { Layout.fillWidth: true }
                            Button {
                                id: add_button
                                objectName: "attributeAddButton"
                                text: qsTr("Add")
                                onClicked: attributesArea.changeIndex(-1)
                            }
                            Button {
                                id: remove_button
                                objectName: "attributeRemoveButton"
                                text: qsTr("Remove")
                                enabled: !attributesArea.isNew
                                onClicked: attributesArea.askRemove()
                            }
                        }
                    }
                }
                SettingsCommon.SettingsBackgroundRectangle {
                    width: Math.max(Style.settingPaneMinimumWidth, form_column.implicitWidth + 20)
                    height: form_column.implicitHeight + 20
                    ColumnLayout {
                        id: form_column
                        anchors.fill: parent
                        anchors.margins: 10
                        RowLayout {
                            Layout.fillWidth: true
                            SettingsCommon.EditTitleLabel {
                                objectName: "attributeFormTitle"
                                Layout.fillWidth: true
                                text: attributesArea.isNew ? qsTr("Create attribute") : qsTr("Edit attribute")
                            }
                            Button {
                                id: apply_button
                                objectName: "attributeApplyButton"
                                text: qsTr("Apply")
                                enabled: attributesArea.modified && attributesArea.valid
                                onClicked: attributesArea.applyChanges()
                            }
                            Button {
                                id: reset_button
                                objectName: "attributeResetButton"
                                text: qsTr("Reset")
                                enabled: attributesArea.modified
                                onClicked: attributesArea.resetChanges()
                            }
                        }
                        GridLayout {
                            columns: 2
                            columnSpacing: 10
                            ColumnLayout {
                                Layout.alignment: Qt.AlignTop
                                SettingsLabel { text: qsTr("ID") }
                                TolTextField {
                                    id: id_field
                                    objectName: "attributeIdField"
                                    Layout.preferredWidth: 200
                                    enabled: attributesArea.isNew
                                }
                            }
                            ColumnLayout {
                                Layout.alignment: Qt.AlignBottom
                                spacing: 0
                                SettingsLabel {
                                    objectName: "noIdMessage"
                                    state: "invalid"
                                    externalVisible: id_field.text === ""
                                    text: qsTr("Attribute should have ID")
                                }
                                SettingsLabel {
                                    objectName: "idExistsMessage"
                                    state: "invalid"
                                    externalVisible: attributesArea.createdAttributeIdAlreadyExists
                                    text: qsTr("Attribute with this ID already exists")
                                }
                            }
                            ColumnLayout {
                                SettingsLabel { text: qsTr("Title (Russian)") }
                                TolTextField {
                                    id: ru_field
                                    objectName: "attributeTitleRuField"
                                    Layout.preferredWidth: 200
                                }
                            }
                            ColumnLayout {
                                SettingsLabel { text: qsTr("Title (English)") }
                                TolTextField {
                                    id: en_field
                                    objectName: "attributeTitleEnField"
                                    Layout.preferredWidth: 200
                                }
                            }
                        }
                        SettingsLabel {
                            objectName: "noTitleMessage"
                            state: "invalid"
                            externalVisible: !attributesArea.atLeastOneTitle
                            text: qsTr("Attribute should have at least one title")
                        }
                        CheckBox {
                            id: filter_box
                            objectName: "enableFilterBox"
                            text: qsTr("Enable filter")
                        }
                        CheckBox {
                            id: abonents_box
                            objectName: "enableForAbonentsBox"
                            text: qsTr("Enable for abonents")
                        }
                        CheckBox {
                            id: devices_box
                            objectName: "enableForDevicesBox"
                            text: qsTr("Enable for devices")
                        }
                        CheckBox {
                            id: groups_box
                            objectName: "enableForGroupsBox"
                            text: qsTr("Enable for groups")
                        }
                        SettingsLabel {
                            objectName: "noTypeMessage"
                            state: "invalid"
                            externalVisible: !attributesArea.atLeastOneEnabled
                            text: qsTr("Attribute should be enabled for at least one data type")
                        }
                    }
                }
            }
        }
    }

    ConfirmDialog {
        id: remove_dialog
        objectName: "removeAttributeDialog"
        property string attributeId: ""
        title: qsTr("Remove attribute")
        message: qsTr("Please confirm removing attribute %1.\nAll the associated data will be erased.").arg(attributeId)
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: _icom_data_manager.removeCustomAttribute(attributeId)
    }
}
