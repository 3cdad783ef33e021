import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.settings
import voder.gui
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// Every field of one automation state machine, edited through its object; the field editor
// composes events, condition variables and actions. The host applies, resets and creates.
Item {
    id: propertiesArea
    objectName: "stateMachinesPropertiesArea"

    property var includedDeviceIds: []
    property var stateMachineObject: null
    readonly property bool modified: !!stateMachineObject && stateMachineObject.modified === true
    readonly property int contentHeight: mainColumn.implicitHeight
    property bool visibleErrors: true
    readonly property string userName: nameField.text
    readonly property bool isFullAutomatonType: !!stateMachineObject
                                                && stateMachineObject.automatonType === TolCommonUi.Enums.AutomatonType.Full
    readonly property int textAreaHeight: 84
    readonly property bool _valid: !!stateMachineObject && stateMachineObject.valid === true
    readonly property color _frameColor: Qt.rgba(Style.palette.shadow.r, Style.palette.shadow.g,
                                                 Style.palette.shadow.b, 0.2)

    // A refused change keeps the edits: the error is listed and the user can correct them.
    function applyChanges() {
        if (stateMachineObject)
            stateMachineObject.applyChanges(false)
    }
    function resetChanges() {
        if (stateMachineObject)
            stateMachineObject.resetChanges()
    }
    // What reaches the server from here is composed, not typed over: an empty text, one still
    // naming a missing parameter, or an entry the list already holds is refused.
    function _acceptable(str) {
        if (typeof str !== "string" || str === "" || str === "$")
            return false
        if (str.startsWith("{")) {  // a mail or message action: whatever the user typed is theirs
            try {
                JSON.parse(str)
                return true
            } catch (error) {
            }
        }
        return !/:<(DeviceId|GpioPinNum|AbonentId|AutomationId|IntercomConnectionState|SipStatus|ServerRole|OnOff|SwitchOperation|Direction|Message)>/.test(str)
    }
    function addStringInList(str, propertyName) {
        if (!_valid || !_acceptable(str))
            return false
        const list = Array.from(stateMachineObject[propertyName])
        if (list.indexOf(str) >= 0)
            return false
        list.push(str)
        stateMachineObject[propertyName] = list
        return true
    }
    function addStringInText(str, propertyName) {
        if (!_valid || !_acceptable(str))
            return false
        stateMachineObject[propertyName] = String(stateMachineObject[propertyName]) + str
        return true
    }

    visible: !!stateMachineObject
    implicitHeight: mainColumn.implicitHeight

    // A framed list of identifiers with Add and Delete.
    component StateMachineFieldsListView: Rectangle {
        id: fieldList
        property string title: "Title"
        property string propertyName: ""
        property var object: null
        readonly property var entries: !!object && propertyName !== "" && object[propertyName] ? object[propertyName] : []
        readonly property alias currentIndex: entryList.currentIndex
        signal addClicked()

        function deleteSelected() {
            if (!object || object.valid !== true || entryList.currentIndex < 0)
                return
            const list = Array.from(object[propertyName])
            list.splice(entryList.currentIndex, 1)
            object[propertyName] = list
        }

        color: Style.palette.base
        border.width: 1
        border.color: Qt.rgba(Style.palette.shadow.r, Style.palette.shadow.g, Style.palette.shadow.b, 0.2)
        radius: 2
        // Every new content starts with its first entry selected.
        onEntriesChanged: entryList.currentIndex = entries.length > 0 ? 0 : -1
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 1
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.rightMargin: 3
                Layout.topMargin: 3
                Label {
                    Layout.fillWidth: true
                    text: fieldList.title
                    elide: Text.ElideRight
                }
                Common.IconButton {
                    objectName: "addButton"
                    icon.source: Icons.add
                    toolTipText: qsTr("Add")
                    enabled: !!fieldList.object && fieldList.object.valid === true
                    onClicked: fieldList.addClicked()
                }
                Common.IconButton {
                    objectName: "deleteButton"
                    icon.source: Icons.deleteIcon
                    toolTipText: qsTr("Delete")
                    enabled: entryList.currentIndex >= 0
                    onClicked: fieldList.deleteSelected()
                }
            }
            ListView {
                id: entryList
                objectName: "entryList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: fieldList.entries
                ScrollBar.vertical: ScrollBar {
                    policy: entryList.contentHeight > entryList.height - width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }
                delegate: Rectangle {
                    id: entryRow
                    required property int index
                    required property var modelData
                    width: entryList.width
                    height: 20
                    color: ListView.isCurrentItem ? Style.palette.highlight
                                                  : (index % 2 === 0 ? Style.palette.alternateBase : Style.palette.base)
                    Text {
                        anchors.fill: parent
                        anchors.leftMargin: 3
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: entryRow.modelData
                        color: entryRow.ListView.isCurrentItem ? Style.palette.light : Style.palette.text
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: (mouse) => {
                            if (mouse.modifiers === Qt.NoModifier)
                                entryList.currentIndex = entryRow.index
                        }
                    }
                }
            }
        }
    }

    // A framed expression text with VAR (the field editor) and the operator menu.
    component StateMachineVariableTextArea: Rectangle {
        id: variableArea
        property string title: ""
        required property string propertyName
        required property var object
        property bool checkError: false
        property int footerHeight: 0
        signal addClicked()
        signal addConditionalOperator(string str)

        function update() {
            textArea.updateText()
        }

        implicitHeight: 117 + footerHeight
        color: Style.palette.base
        border.width: 1
        border.color: Style.palette.midlight
        radius: 2
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 1
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.rightMargin: 3
                Layout.topMargin: 3
                Label {
                    text: variableArea.title
                    elide: Text.ElideRight
                }
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "varButton"
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 24
                    text: "VAR"
                    enabled: !!variableArea.object && variableArea.object.valid === true
                    onClicked: variableArea.addClicked()
                }
                Button {
                    id: operatorButton
                    objectName: "operatorButton"
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 24
                    text: "!="
                    enabled: !!variableArea.object && variableArea.object.valid === true
                    onClicked: operatorMenu.popup(operatorButton, 0, operatorButton.height)
                    ThemedMenu {
                        id: operatorMenu
                        objectName: "operatorMenu"
                        Repeater {
                            model: [[qsTr("Insert EQUALS operator"), "= "], [qsTr("Insert NOT EQUALS operator"), "!= "],
                                    [qsTr("Insert logical AND"), "and "], [qsTr("Insert logical OR"), "or "],
                                    [qsTr("Insert logical NOT"), "not "], [qsTr("Insert brackets"), "()"]]
                            delegate: MenuItem {
                                required property var modelData
                                text: modelData[0]
                                onTriggered: variableArea.addConditionalOperator(modelData[1])
                            }
                        }
                    }
                }
            }
            Common.ObjectTextArea {
                id: textArea
                objectName: "conditionText"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.margins: 1
                object: variableArea.object
                propertyName: variableArea.propertyName
                checkError: variableArea.checkError
            }
            Item {
                visible: variableArea.footerHeight > 0
                Layout.preferredHeight: variableArea.footerHeight
            }
        }
    }

    // A resizable frame, only in height, never below its minimum.
    component HeightFrame: Common.ResizableItem {
        xResize: false
        Layout.fillWidth: true
        Layout.minimumWidth: 300
    }

    ColumnLayout {
        id: mainColumn
        width: parent.width
        spacing: 6

        // Three equal columns, sized from the area's width: a layout left to share out the space
        // gives it all to the check box's column once the area is resized after creation.
        GridLayout {
            id: headGrid
            Layout.fillWidth: true
            columns: 3
            readonly property real cellWidth: Math.max(80, (mainColumn.width - 2 * columnSpacing) / 3)
            Label { Layout.preferredWidth: headGrid.cellWidth; text: qsTr("Name") }
            Label { Layout.preferredWidth: headGrid.cellWidth; text: qsTr("Type") }
            Item { Layout.preferredWidth: headGrid.cellWidth }
            Common.ObjectTextField {
                id: nameField
                objectName: "nameField"
                Layout.preferredWidth: headGrid.cellWidth
                object: propertiesArea.stateMachineObject
                propertyName: "userName"
            }
            Common.ObjectComboBox {
                id: typeBox
                objectName: "typeBox"
                Layout.preferredWidth: headGrid.cellWidth
                object: propertiesArea.stateMachineObject
                propertyName: "automatonType"
                model: TolCommonUi.EnumConvert.translated.getAllAutomationTypes()
            }
            Common.ObjectCheckBox {
                objectName: "enabledCheckBox"
                Layout.alignment: Qt.AlignRight
                object: propertiesArea.stateMachineObject
                propertyName: "enabled"
                text: qsTr("State machine enabled")
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Label { text: qsTr("Comment") }
            Common.ObjectTextField {
                objectName: "commentField"
                Layout.fillWidth: true
                object: propertiesArea.stateMachineObject
                propertyName: "comment"
            }
        }

        HeightFrame {
            id: startupFrame
            objectName: "startupConditionFrame"
            minimumHeight: propertiesArea.textAreaHeight
            height: 136
            StateMachineVariableTextArea {
                id: startupText
                objectName: "startupCondition"
                anchors.fill: parent
                title: qsTr("Startup condition")
                object: propertiesArea.stateMachineObject
                propertyName: "startConditionOn"
                footerHeight: Style.defaultControlHeight - 5
                onAddClicked: startVariablePopup.initOpen(propertiesArea.stateMachineObject.id)
                onAddConditionalOperator: (str) => {
                    propertiesArea.addStringInText(str, propertyName)
                    update()
                }
            }
            Common.ObjectCheckBox {
                objectName: "startActionsCheckBox"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.leftMargin: 4
                anchors.bottomMargin: 4
                object: propertiesArea.stateMachineObject
                propertyName: "startActionsEnabled"
                text: qsTr("Permission to perform an action at startup")
            }
        }

        HeightFrame {
            id: eventsFrame
            objectName: "eventsFrame"
            visible: propertiesArea.isFullAutomatonType
            minimumHeight: propertiesArea.textAreaHeight
            height: 114
            RowLayout {
                anchors.fill: parent
                StateMachineFieldsListView {
                    objectName: "eventsOn"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    title: qsTr("On events")
                    object: propertiesArea.stateMachineObject
                    propertyName: "eventsOnId"
                    onAddClicked: eventOnPopup.initOpen(propertiesArea.stateMachineObject.id)
                }
                StateMachineFieldsListView {
                    objectName: "eventsOff"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    title: qsTr("Off events")
                    object: propertiesArea.stateMachineObject
                    propertyName: "eventsOffId"
                    onAddClicked: eventOffPopup.initOpen(propertiesArea.stateMachineObject.id)
                }
            }
        }

        HeightFrame {
            id: conditionsFrame
            objectName: "conditionsFrame"
            minimumHeight: propertiesArea.textAreaHeight
            height: 114
            RowLayout {
                anchors.fill: parent
                StateMachineVariableTextArea {
                    id: conditionOnText
                    objectName: "conditionOn"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    title: propertiesArea.isFullAutomatonType ? qsTr("On condition") : qsTr("Condition")
                    object: propertiesArea.stateMachineObject
                    propertyName: "conditionOn"
                    onAddClicked: conditionOnPopup.initOpen(propertiesArea.stateMachineObject.id)
                    onAddConditionalOperator: (str) => {
                        propertiesArea.addStringInText(str, propertyName)
                        update()
                    }
                }
                StateMachineVariableTextArea {
                    id: conditionOffText
                    objectName: "conditionOff"
                    visible: propertiesArea.isFullAutomatonType
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    title: qsTr("Off condition")
                    object: propertiesArea.stateMachineObject
                    propertyName: "conditionOff"
                    onAddClicked: conditionOffPopup.initOpen(propertiesArea.stateMachineObject.id)
                    onAddConditionalOperator: (str) => {
                        propertiesArea.addStringInText(str, propertyName)
                        update()
                    }
                }
            }
        }

        HeightFrame {
            id: actionsFrame
            objectName: "actionsFrame"
            minimumHeight: propertiesArea.textAreaHeight
            height: 114
            RowLayout {
                anchors.fill: parent
                StateMachineFieldsListView {
                    objectName: "actionsOn"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    title: qsTr("On actions")
                    object: propertiesArea.stateMachineObject
                    propertyName: "actionsOn"
                    onAddClicked: actionOnPopup.initOpen(propertiesArea.stateMachineObject.id)
                }
                StateMachineFieldsListView {
                    objectName: "actionsOff"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    title: qsTr("Off actions")
                    object: propertiesArea.stateMachineObject
                    propertyName: "actionsOff"
                    onAddClicked: actionOffPopup.initOpen(propertiesArea.stateMachineObject.id)
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            Label { text: qsTr("Trigger count") }
            TextField {
                objectName: "triggerCountField"
                Layout.preferredWidth: 50
                readOnly: true
                text: propertiesArea.stateMachineObject ? String(propertiesArea.stateMachineObject.triggerCounter) : ""
            }
            Button {
                objectName: "resetTriggerButton"
                text: qsTr("Reset")
                onClicked: if (propertiesArea.stateMachineObject) propertiesArea.stateMachineObject.resetTriggerCounter()
            }
        }

        Label {
            visible: propertiesArea.visibleErrors
            text: qsTr("Validation errors")
        }
        Common.ResizableItem {
            id: validationFrame
            objectName: "validationErrorsFrame"
            visible: propertiesArea.visibleErrors
            xResize: false
            Layout.fillWidth: true
            height: 84
            Rectangle {
                anchors.fill: parent
                color: "transparent"
                border.width: 1
                border.color: propertiesArea._frameColor
                Common.ObjectTextArea {
                    objectName: "validationErrors"
                    anchors.fill: parent
                    anchors.margins: 1
                    object: propertiesArea.stateMachineObject
                    propertyName: "validationErrorStr"
                    readOnly: true
                    checkError: true
                }
            }
        }
        Label {
            visible: propertiesArea.visibleErrors
            text: qsTr("Runtime errors")
        }
        Common.ResizableItem {
            id: runtimeFrame
            objectName: "runtimeErrorsFrame"
            visible: propertiesArea.visibleErrors
            xResize: false
            Layout.fillWidth: true
            height: 84
            Rectangle {
                anchors.fill: parent
                color: "transparent"
                border.width: 1
                border.color: propertiesArea._frameColor
                Common.ObjectTextArea {
                    objectName: "runtimeErrors"
                    anchors.fill: parent
                    anchors.margins: 1
                    object: propertiesArea.stateMachineObject
                    propertyName: "errorStr"
                    readOnly: true
                    checkError: true
                }
            }
        }
    }

    // One editor per field; what it composes lands in that field.
    StateMachineEditPopup {
        id: startVariablePopup
        objectName: "startVariablePopup"
        stateMachineFieldType: TolCommonUi.Enums.StateMachineField.VariableTypes
        propertyName: "startConditionOn"
        headerText: qsTr("start variable")
        stateMachineObject: propertiesArea.stateMachineObject
        includedDeviceIds: propertiesArea.includedDeviceIds
        onAddString: (str) => {
            propertiesArea.addStringInText(str, propertyName)
            startupText.update()
        }
    }
    StateMachineEditPopup {
        id: eventOnPopup
        objectName: "eventOnPopup"
        stateMachineFieldType: TolCommonUi.Enums.StateMachineField.EventTypes
        propertyName: "eventsOnId"
        headerText: qsTr("on event")
        stateMachineObject: propertiesArea.stateMachineObject
        includedDeviceIds: propertiesArea.includedDeviceIds
        onAddString: (str) => propertiesArea.addStringInList(str, propertyName)
    }
    StateMachineEditPopup {
        id: eventOffPopup
        objectName: "eventOffPopup"
        stateMachineFieldType: TolCommonUi.Enums.StateMachineField.EventTypes
        propertyName: "eventsOffId"
        headerText: qsTr("off event")
        stateMachineObject: propertiesArea.stateMachineObject
        includedDeviceIds: propertiesArea.includedDeviceIds
        onAddString: (str) => propertiesArea.addStringInList(str, propertyName)
    }
    StateMachineEditPopup {
        id: conditionOnPopup
        objectName: "conditionOnPopup"
        stateMachineFieldType: TolCommonUi.Enums.StateMachineField.VariableTypes
        propertyName: "conditionOn"
        headerText: qsTr("on variable")
        stateMachineObject: propertiesArea.stateMachineObject
        includedDeviceIds: propertiesArea.includedDeviceIds
        onAddString: (str) => {
            propertiesArea.addStringInText(str, propertyName)
            conditionOnText.update()
        }
    }
    StateMachineEditPopup {
        id: conditionOffPopup
        objectName: "conditionOffPopup"
        stateMachineFieldType: TolCommonUi.Enums.StateMachineField.VariableTypes
        propertyName: "conditionOff"
        headerText: qsTr("off variable")
        stateMachineObject: propertiesArea.stateMachineObject
        includedDeviceIds: propertiesArea.includedDeviceIds
        onAddString: (str) => {
            propertiesArea.addStringInText(str, propertyName)
            conditionOffText.update()
        }
    }
    StateMachineEditPopup {
        id: actionOnPopup
        objectName: "actionOnPopup"
        stateMachineFieldType: TolCommonUi.Enums.StateMachineField.ActionTypes
        propertyName: "actionsOn"
        headerText: qsTr("on action")
        stateMachineObject: propertiesArea.stateMachineObject
        includedDeviceIds: propertiesArea.includedDeviceIds
        onAddString: (str) => propertiesArea.addStringInList(str, propertyName)
    }
    StateMachineEditPopup {
        id: actionOffPopup
        objectName: "actionOffPopup"
        stateMachineFieldType: TolCommonUi.Enums.StateMachineField.ActionTypes
        propertyName: "actionsOff"
        headerText: qsTr("off action")
        stateMachineObject: propertiesArea.stateMachineObject
        includedDeviceIds: propertiesArea.includedDeviceIds
        onAddString: (str) => propertiesArea.addStringInList(str, propertyName)
    }

    // The frames' heights, restored when the area is made and stored while it lives.
    Settings {
        id: heights
        category: "StateMachinesProperties"
        property int startupConditionHeight: 136
        property int eventsHeight: 114
        property int conditionsHeight: 114
        property int actionsHeight: 114
        property int validationErrorsHeight: 84
        property int runtimeErrorsHeight: 84
    }
    function _storeHeights() {
        heights.startupConditionHeight = startupFrame.height
        heights.eventsHeight = eventsFrame.height
        heights.conditionsHeight = conditionsFrame.height
        heights.actionsHeight = actionsFrame.height
        heights.validationErrorsHeight = validationFrame.height
        heights.runtimeErrorsHeight = runtimeFrame.height
    }
    Component.onCompleted: {
        startupFrame.height = Math.max(startupFrame.minimumHeight, heights.startupConditionHeight)
        eventsFrame.height = Math.max(eventsFrame.minimumHeight, heights.eventsHeight)
        conditionsFrame.height = Math.max(conditionsFrame.minimumHeight, heights.conditionsHeight)
        actionsFrame.height = Math.max(actionsFrame.minimumHeight, heights.actionsHeight)
        validationFrame.height = Math.max(validationFrame.minimumHeight, heights.validationErrorsHeight)
        runtimeFrame.height = Math.max(runtimeFrame.minimumHeight, heights.runtimeErrorsHeight)
        startupFrame.heightChanged.connect(_storeHeights)
        eventsFrame.heightChanged.connect(_storeHeights)
        conditionsFrame.heightChanged.connect(_storeHeights)
        actionsFrame.heightChanged.connect(_storeHeights)
        validationFrame.heightChanged.connect(_storeHeights)
        runtimeFrame.heightChanged.connect(_storeHeights)
    }
    Component.onDestruction: _storeHeights()
}
