import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// One connection, partner or group: every control writes into the connection object at once; the
// page that holds the editor applies or resets it.
Item {
    id: editor
    property var icomConnection: null
    readonly property bool _set: !!icomConnection
    readonly property bool _valid: _set && icomConnection.valid === true
    readonly property bool isGroupConnection: _set
                                              && icomConnection.connectionType === TolCommonUi.Enums.IntercomConnectionType.GroupConnection
    readonly property bool hasBottomFramePadding: isGroupConnection
    readonly property bool isMultiAboOrRef: _valid
                                            && (icomConnection.subtype === TolCommonUi.Enums.IntercomConnectionSubtype.Multiabonent
                                                || icomConnection.subtype === TolCommonUi.Enums.IntercomConnectionSubtype.MultiabonentReferenced)
    // Asked when the connection or its validity changes, not when its ends change.
    readonly property bool isTelHybridGroup: _valid && typeof icomConnection.isTelHybridGroup === "function"
                                             && icomConnection.isTelHybridGroup() === true
    readonly property var _dataManager: typeof _icom_data_manager === "undefined" ? null : _icom_data_manager
    readonly property var customAttributesTitles: _dataManager && _dataManager.groupCustomAttributesTitles
                                                  ? Array.from(_dataManager.groupCustomAttributesTitles) : []
    readonly property var idPattern: _dataManager && typeof _dataManager.regexIdPattern === "function"
                                     ? _dataManager.regexIdPattern() : /.*/
    readonly property string creatorTitle: {
        if (!_valid || icomConnection.isDynamic !== true || !_dataManager)
            return ""
        const handle = _dataManager.getAbonentEntryPtrById(icomConnection.dynamicConnectionCreatorAbonentId)
        const abonent = handle ? _dataManager.getObject(handle) : null
        return abonent && typeof abonent.getTitle === "function" ? String(abonent.getTitle()) : ""
    }
    readonly property var _igsModes: {
        const M = TolCommonUi.Enums.IntercomOperationMode
        const modes = Array.from(TolCommonUi.EnumConvert.translated.getAllIntercomOperationModes()).map(entry => entry.number)
        return TolCommonUi.EnumConvert.translated.getIntercomOperationModesWithComments(modes, false) // qmllint disable type
    }
    readonly property var muteRows: [
        { label: qsTr("Mute in CONF group"), enable: "enableMasterRoleMute", value: "masterRoleMuteValueDb" },
        { label: qsTr("Mute in RM group"), enable: "enableReplicationMasterRoleMute", value: "replicationMasterRoleMuteValueDb" },
        { label: qsTr("Mute PGM"), enable: "enableProgramRoleMute", value: "programRoleMuteValueDb" },
        { label: qsTr("Mute IGS"), enable: "enableIgsRoleMute", value: "igsRoleMuteValueDb" },
        { label: qsTr("Mute IGO"), enable: "enableIgoRoleMute", value: "igoRoleMuteValueDb" },
        { label: qsTr("Mute IGE"), enable: "enableIgeRoleMute", value: "igeRoleMuteValueDb" },
        { label: qsTr("Mute IGD"), enable: "enableIgdRoleMute", value: "igdRoleMuteValueDb" },
        { label: qsTr("Mute TH"), enable: "enableThRoleMute", value: "thRoleMuteValueDb" }
    ]

    function _text(name) { return _valid && icomConnection[name] !== undefined ? String(icomConnection[name]) : "" }

    // The holder gives the width; the cells are laid out from it, so the content's implicit
    // width is not fed back.
    implicitHeight: column.implicitHeight
    height: column.implicitHeight

    Column {
        id: column
        width: editor.width
        spacing: 0

        GridLayout {
            id: grid
            objectName: "connectionGrid"
            x: Style.defaultMargin
            width: column.width - 2 * Style.defaultMargin
            columns: 2
            columnSpacing: 6
            rowSpacing: 3
            // From the editor's width, not the grid's: the cells would otherwise feed back into it.
            readonly property real cellWidth: Math.max(0, (editor.width - 2 * Style.defaultMargin - columnSpacing) / 2)

            GridLabel { text: qsTr("Connection ID"); Layout.preferredWidth: grid.cellWidth }
            ReadOnlyTextField { objectName: "idText"; text: editor._text("id"); Layout.fillWidth: true; Layout.preferredWidth: grid.cellWidth }
            GridLabel { text: qsTr("Created by") }
            ReadOnlyTextField { objectName: "userCreatedText"; text: editor._text("userCreated"); Layout.fillWidth: true }
            GridLabel { text: qsTr("Date created") }
            ReadOnlyTextField { objectName: "dateCreatedText"; text: editor._text("dateCreated"); Layout.fillWidth: true }
            GridLabel { text: qsTr("Connection type") }
            ReadOnlyTextField {
                objectName: "connectionTypeText"
                Layout.fillWidth: true
                text: editor._valid ? TolCommonUi.EnumConvert.translated.intercomConnectionTypeToStr(editor.icomConnection.connectionType) : ""
            }
            GridLabel { text: qsTr("Connection subtype") }
            ReadOnlyTextField {
                objectName: "subtypeText"
                Layout.fillWidth: true
                text: editor._valid ? TolCommonUi.EnumConvert.translated.intercomConnectionSubtypeToStr(editor.icomConnection.subtype) : ""
            }
            GridLabel { text: qsTr("Commutation type") }
            ReadOnlyTextField {
                objectName: "commutationTypeText"
                Layout.fillWidth: true
                text: editor._valid ? TolCommonUi.EnumConvert.translated.intercomCommutationTypeToStr(editor.icomConnection.commutationType) : ""
            }
            GridLabel { text: qsTr("Name"); visible: editor.isGroupConnection }
            ObjectTextField {
                // One line: a wrapped field's width would follow its own text.
                Layout.preferredWidth: grid.cellWidth
                wrapMode: TextInput.NoWrap
                objectName: "nameField"
                visible: editor.isGroupConnection
                Layout.fillWidth: true
                object: editor.icomConnection
                propertyName: "name"
                validator: RegularExpressionValidator { regularExpression: /[^;]*/ }
            }
            GridLabel { text: qsTr("Description"); visible: editor.isGroupConnection }
            ObjectTextField {
                // One line: a wrapped field's width would follow its own text.
                Layout.preferredWidth: grid.cellWidth
                wrapMode: TextInput.NoWrap
                objectName: "descriptionField"
                visible: editor.isGroupConnection
                Layout.fillWidth: true
                object: editor.icomConnection
                propertyName: "description"
            }
            GridLabel { text: qsTr("Blocked") }
            ObjectCheckBox { objectName: "blockedBox"; object: editor.icomConnection; propertyName: "blocked" }
            GridLabel { text: qsTr("Mute on hold") }
            ObjectCheckBox { objectName: "autoMuteBox"; object: editor.icomConnection; propertyName: "autoMuteEnabled" }
            GridLabel { text: qsTr("Automation ID") }
            ObjectTextField {
                // One line: a wrapped field's width would follow its own text.
                Layout.preferredWidth: grid.cellWidth
                wrapMode: TextInput.NoWrap
                objectName: "automationIdField"
                Layout.fillWidth: true
                object: editor.icomConnection
                propertyName: "automationId"
                validator: RegularExpressionValidator { regularExpression: editor.idPattern }
            }
            GridLabel { text: qsTr("Audio transmission mode"); visible: !editor.isMultiAboOrRef }
            ObjectComboBox {
                objectName: "transmissionModeBox"
                visible: !editor.isMultiAboOrRef
                Layout.fillWidth: true
                object: editor.icomConnection
                propertyName: "sourceTransmissionMode"
                model: TolCommonUi.EnumConvert.translated.getAllSourceTransmissionModes()
                textRole: "string"
                valueRole: "number"
            }
            GridLabel { text: qsTr("IGS default mode"); visible: !editor.isMultiAboOrRef }
            ObjectComboBox {
                objectName: "igsDefaultModeBox"
                visible: !editor.isMultiAboOrRef
                Layout.fillWidth: true
                object: editor.icomConnection
                propertyName: "igsDefaultMode"
                model: editor._igsModes
                textRole: "string"
                valueRole: "number"
            }
            GridLabel { text: qsTr("Tel hybrid conference mode"); visible: telHybridConference.visible }
            ObjectComboBox {
                id: telHybridConference
                objectName: "telHybridConferenceBox"
                visible: !editor.isMultiAboOrRef && editor.isTelHybridGroup
                Layout.fillWidth: true
                object: editor.icomConnection
                propertyName: "telHybridConferenceMode"
                model: TolCommonUi.EnumConvert.translated.getAllTelHybridConferenceModes()
                textRole: "string"
                valueRole: "number"
            }
            GridLabel { text: qsTr("Tel hybrid call auto hangup"); visible: telHybridConference.visible }
            ObjectComboBox {
                objectName: "telHybridHangupBox"
                visible: telHybridConference.visible
                Layout.fillWidth: true
                object: editor.icomConnection
                propertyName: "telHybridCallAutoHangup"
                model: TolCommonUi.EnumConvert.translated.getAllTelHybridCallAutoHangups()
                textRole: "string"
                valueRole: "number"
            }
            GridLabel { text: qsTr("Tel hybrid air switch mode"); visible: telHybridConference.visible }
            ObjectComboBox {
                objectName: "telHybridAirSwitchBox"
                visible: telHybridConference.visible
                Layout.fillWidth: true
                object: editor.icomConnection
                propertyName: "telHybridAirSwitchMode"
                model: TolCommonUi.EnumConvert.translated.getAllTelHybridAirSwitchModes()
                textRole: "string"
                valueRole: "number"
            }
            GridLabel { text: qsTr("Show last active abonent in group"); visible: editor.isGroupConnection }
            ObjectCheckBox {
                objectName: "showLastActiveBox"
                visible: editor.isGroupConnection
                object: editor.icomConnection
                propertyName: "showLastActiveAbonentInGroup"
            }
            GridLabel { text: qsTr("Ignore IGS as last active"); visible: editor.isGroupConnection }
            ObjectCheckBox {
                objectName: "ignoreIgsBox"
                visible: editor.isGroupConnection
                object: editor.icomConnection
                propertyName: "ignoreIgsAsLastActiveEnabled"
            }
            Repeater {
                model: editor.isGroupConnection ? editor.muteRows : []
                delegate: RowLayout {
                    id: muteRow
                    required property var modelData
                    objectName: "muteRow_" + modelData.enable
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    spacing: grid.columnSpacing
                    GridLabel { text: muteRow.modelData.label; Layout.preferredWidth: grid.cellWidth }
                    RowLayout {
                        Layout.preferredWidth: grid.cellWidth
                        Layout.fillWidth: true
                        ObjectCheckBox {
                            id: muteEnable
                            objectName: "muteEnable"
                            object: editor.icomConnection
                            propertyName: muteRow.modelData.enable
                        }
                        Label { text: qsTr("dB"); textFormat: Text.PlainText }
                        ObjectIntTextField {
                            objectName: "muteValue"
                            Layout.fillWidth: true
                            object: editor.icomConnection
                            propertyName: muteRow.modelData.value
                            from: -100
                            to: 12
                            enabled: _usable && muteEnable.checked
                        }
                    }
                }
            }
            GridLabel { text: qsTr("Created by abonent"); visible: editor._valid && editor.icomConnection.isDynamic === true }
            ReadOnlyTextField {
                objectName: "creatorText"
                visible: editor._valid && editor.icomConnection.isDynamic === true
                Layout.fillWidth: true
                text: editor.creatorTitle
            }
        }

        VoderGroupBox {
            id: attributesBox
            objectName: "customAttributesBox"
            width: column.width
            title: qsTr("Custom attributes")
            borderType: 2
            expanded: false
            visible: editor.isGroupConnection && editor.customAttributesTitles.length > 0
            // The column has no spacing, so the two boxes touch.
            CustomAttributesProperties {
                objectName: "customAttributesEditor"
                x: Style.defaultMargin
                width: attributesBox.availableWidth - 2 * Style.defaultMargin
                attributesModel: editor._valid && editor.isGroupConnection ? editor.icomConnection.customAttributesModel : null
                attributesTitles: editor.customAttributesTitles
            }
        }

        VoderGroupBox {
            id: matricesBox
            objectName: "matricesBox"
            width: column.width
            title: qsTr("Matrices")
            borderType: 2
            expanded: true
            visible: editor.isGroupConnection
            GridLayout {
                x: Style.defaultMargin
                width: parent.width - 2 * Style.defaultMargin
                columns: 2
                RowLayout {
                    spacing: 10
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Label { text: qsTr("IFB source"); textFormat: Text.PlainText }
                    TolVoderCheckBox {
                        id: ifbSource
                        objectName: "ifbSourceBox"
                        enabled: false
                        checked: false
                        // A disabled control gets no hover: the tool tip follows the pointer over it.
                        HoverHandler { id: ifbHover; enabled: true }
                        PlainToolTip {
                            visible: ifbHover.hovered
                            text: qsTr("Not supported yet")
                        }
                    }
                }
                RowLayout {
                    spacing: 10
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Label { text: qsTr("IFB destination"); textFormat: Text.PlainText }
                    ObjectCheckBox { objectName: "ifbDestinationBox"; object: editor.icomConnection; propertyName: "isIfbDestination" }
                }
            }
        }
    }
}
