import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// Composes one new event, action or condition variable: the type list on the left, the chosen
// type's parameter editors (or the mail form) on the right, the resulting text below. The value
// maps are plain objects: writing a member notifies nothing, the Result is rebuilt explicitly.
Item {
    id: area
    objectName: "stateMachineEditArea"

    property int stateMachineFieldType: 0
    property var stateMachineEditObject: null
    property var automationObject: initAutomationObject()
    property var mailObject: initMailObject()
    property var messageObject: initMessageObject()
    property string currentId: ""
    readonly property bool canCreateId: currentId === "SendMail"
                                        || (!!stateMachineEditObject && stateMachineEditObject.canCreateId)
    readonly property int listViewWidth: 350
    readonly property int gridCellWidth: Math.trunc((width - listViewWidth) / 2 - 4)
    readonly property int gridCellHeight: 250
    property bool oneEmptyAddress: false

    // Parameter types (AutomationParameterType) and the keys of the chosen values they write.
    readonly property var _keys: ({ 1: "DeviceId", 2: "GpioPinNum", 3: "AbonentId", 4: "AutomationId",
                                    5: "IntercomConnectionState", 6: "SipStatus", 7: "ServerRole", 8: "OnOff",
                                    9: "SwitchOperation", 10: "Direction", 11: "DeviceId" })
    readonly property var _boxLabels: ({ 7: qsTr("Server role"), 8: qsTr("ON / OFF"),
                                         9: qsTr("Switch operation"), 10: qsTr("Direction") })
    readonly property var _listTitles: ({ 1: qsTr("Device Name"), 11: qsTr("Device Name"), 3: qsTr("Abonent Name"),
                                          4: qsTr("Automation ID"), 5: qsTr("Connection State"),
                                          6: qsTr("SIP status") })
    readonly property var _fieldTypes: stateMachineEditObject ? stateMachineEditObject.getAllFieldTypes(stateMachineFieldType) : []
    property var _parameters: []
    property bool _building: false
    property bool _changedWhileBuilding: false

    function initAutomationObject() {
        return { "DeviceId": "", "GpioPinNum": "1", "AbonentId": "", "AutomationId": "",
                 "IntercomConnectionState": "", "ServerRole": "A", "OnOff": "Off", "SwitchOperation": "Off",
                 "Direction": "In" }
    }
    function initMailObject() {
        return { "action": "mailto", "mailserver": "", "addresses": [""], "subject": "", "body": "" }
    }
    function initMessageObject() {
        return { "action": "modalWindow", "message": "" }
    }
    function clearAll() {
        automationObject = initAutomationObject()
        mailObject = initMailObject()
        messageObject = initMessageObject()
        _reloadAddresses()
        typeList.currentIndex = -1
        _setCurrentId("")
        createStateMachineId()
    }
    function checkOneEmptyAddress() {
        oneEmptyAddress = !mailObject.addresses.some(address => address === "")
    }
    // Members in a fixed order, through JSON.stringify: typed quotes and line breaks stay inside.
    function createStateMachineId() {
        checkOneEmptyAddress()
        if (currentId === "SendMail") {
            resultField.text = JSON.stringify({ "action": mailObject.action, "mailserver": mailObject.mailserver,
                                                "addresses": mailObject.addresses, "subject": mailObject.subject,
                                                "body": mailObject.body })
        } else if (currentId === "modalWindow") {
            resultField.text = JSON.stringify({ "action": messageObject.action, "message": messageObject.message })
        } else if (stateMachineEditObject && !_building) {
            // The dependent editors react inside the call; what they change is built in once more,
            // so the text never names a choice the editors no longer show.
            _building = true
            for (let pass = 0; pass < 4; ++pass) {
                _changedWhileBuilding = false
                resultField.text = stateMachineEditObject.createStateMachineId(currentId, stateMachineFieldType,
                                                                               automationObject)
                if (!_changedWhileBuilding)
                    break
            }
            _building = false
        }
        return resultField.text
    }
    function getStateMachineId() {
        return resultField.text
    }
    function changeIndex(new_index) {
        if (typeList.currentIndex === new_index)
            return
        typeList.currentIndex = new_index
        const row = new_index >= 0 && new_index < _fieldTypes.length ? _fieldTypes[new_index] : null
        _setCurrentId(row ? row.id : "")
        createStateMachineId()
    }
    function _setCurrentId(id) {
        _parameters = []  // the previous type's editors go first
        currentId = id
        if (id !== "SendMail" && id !== "" && stateMachineEditObject)
            _parameters = stateMachineEditObject.getAllParametersById(stateMachineFieldType, id)
    }
    function _values(param) {
        return stateMachineEditObject ? stateMachineEditObject.getAllParameterValues(stateMachineFieldType, param,
                                                                                     currentId) : []
    }
    function _store(key, value, rebuild) {
        automationObject[key] = value
        if (_building)
            _changedWhileBuilding = true
        else if (rebuild)
            createStateMachineId()
    }
    function _reloadAddresses() {
        addressModel.clear()
        for (const address of mailObject.addresses)
            addressModel.append({ "address": address })
        addressFrame.selectedIndex = -1
    }
    function _addAddress() {
        mailObject.addresses.push("")
        addressModel.append({ "address": "" })
        createStateMachineId()
    }
    function _removeAddress(index) {
        if (index < 0 || index >= mailObject.addresses.length)
            return
        mailObject.addresses.splice(index, 1)
        addressModel.remove(index)
        if (mailObject.addresses.length === 0)
            addressFrame.selectedIndex = -1
        createStateMachineId()
    }
    function _setAddress(index, text) {
        if (index < 0 || index >= mailObject.addresses.length || mailObject.addresses[index] === text)
            return
        mailObject.addresses[index] = text
        addressModel.setProperty(index, "address", text)
        createStateMachineId()
    }

    onStateMachineEditObjectChanged: {
        typeList.currentIndex = -1
        _setCurrentId("")
    }

    ListModel { id: addressModel }

    // A mail member typed as text; the form rebuilds the Result on every change.
    component MailTextField: Common.ObjectTextField {
        validCheck: false
        autoApplyChanges: true
    }

    // A titled list of choices that writes nothing itself: the cell stores what it reports.
    component ParameterListView: Rectangle {
        id: choice
        property string title: "Title"
        property string propertyName: ""
        property var model: []
        property bool useModelValue: false
        property string storedValue: ""
        property int rowWidth: width
        readonly property alias currentIndex: choiceList.currentIndex
        signal picked(var value)
        signal cleared()

        function valueAt(index) {
            const row = model[index]
            return useModelValue ? String(row.value) : row.data
        }
        function clearIndex() {
            choiceList.currentIndex = -1
        }
        function setIndexByValue(value) {
            for (let i = 0; i < model.length; ++i) {
                if (valueAt(i) === value) {
                    choiceList.currentIndex = i
                    return
                }
            }
            clearIndex()
        }

        color: Style.palette.base
        border.width: 1
        border.color: Style.palette.mid
        radius: 2
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 1
            spacing: 3
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.topMargin: 3
                Layout.rightMargin: 3
                Label {
                    Layout.fillWidth: true
                    text: choice.title
                    elide: Text.ElideRight
                }
                Common.IconButton {
                    objectName: "clearButton"
                    icon.source: Icons.clearFilter
                    toolTipText: qsTr("Clear")
                    onClicked: {
                        choice.clearIndex()
                        choice.cleared()
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                color: Style.palette.base
                border.width: 1
                border.color: Style.palette.mid
                // A click on the list's empty part clears the choice; the rows take their own.
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        choice.clearIndex()
                        choice.cleared()
                    }
                }
                ListView {
                    id: choiceList
                    objectName: "choiceList"
                    anchors.fill: parent
                    anchors.margins: 1
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    currentIndex: -1
                    interactive: contentHeight > height
                    model: choice.model
                    ScrollBar.vertical: ScrollBar {
                        policy: choiceList.contentHeight > choiceList.height - width ? ScrollBar.AlwaysOn
                                                                                      : ScrollBar.AsNeeded
                    }
                    delegate: Rectangle {
                        id: choiceRow
                        required property int index
                        required property var modelData
                        width: choice.rowWidth
                        height: 20
                        color: ListView.isCurrentItem ? Style.palette.highlight : "transparent"
                        Text {
                            anchors.fill: parent
                            anchors.leftMargin: 3
                            anchors.rightMargin: 3
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: choiceRow.modelData.data
                            color: choiceRow.ListView.isCurrentItem ? Style.palette.light : Style.palette.text
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: (mouse) => {
                                if (mouse.modifiers & Qt.ControlModifier) {
                                    choice.clearIndex()
                                    choice.cleared()
                                    return
                                }
                                if (mouse.modifiers !== Qt.NoModifier)
                                    return
                                const value = choice.valueAt(choiceRow.index)
                                if (value === choice.storedValue)
                                    return
                                choiceList.currentIndex = choiceRow.index
                                choice.picked(value)
                            }
                        }
                    }
                }
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 8

        Rectangle {
            Layout.preferredWidth: area.listViewWidth
            Layout.fillHeight: true
            color: Style.palette.base
            border.width: 1
            border.color: Qt.rgba(Style.palette.shadow.r, Style.palette.shadow.g, Style.palette.shadow.b, 0.2)
            ListView {
                id: typeList
                objectName: "typeList"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                currentIndex: -1
                model: area._fieldTypes
                ScrollBar.vertical: ScrollBar {}
                delegate: Rectangle {
                    id: typeRow
                    required property int index
                    required property var modelData
                    readonly property bool current: ListView.isCurrentItem
                    width: typeList.width
                    height: 40
                    color: current ? Style.palette.highlight
                                   : (index % 2 === 0 ? Style.palette.alternateBase : Style.palette.base)
                    Column {
                        anchors.fill: parent
                        anchors.margins: Style.itemsMargin
                        Text {
                            width: parent.width
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: typeRow.modelData.id === "SendMail" ? qsTr("Send mail") : typeRow.modelData.userName
                            color: typeRow.current ? Style.palette.light : Style.palette.text
                        }
                        Text {
                            width: parent.width
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: typeRow.modelData.id === "SendMail" ? "" : typeRow.modelData.desc
                            color: typeRow.current ? Style.palette.light : Style.palette.dark
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: area.changeIndex(typeRow.index)
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 8

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                Grid {
                    id: parameterGrid
                    objectName: "parameterGrid"
                    visible: area.currentId !== "SendMail"
                    width: area.width - area.listViewWidth - 8
                    columns: Math.max(1, Math.floor(width / Math.max(1, area.gridCellWidth)))
                    Repeater {
                        model: area._parameters
                        delegate: Item {
                            id: cell
                            required property var modelData
                            readonly property int param: modelData.param
                            readonly property string key: area._keys[param] !== undefined ? area._keys[param] : ""
                            width: area.gridCellWidth
                            height: area.gridCellHeight
                            Loader {
                                id: editor
                                anchors.fill: parent
                                anchors.margins: 4
                                sourceComponent: cell.param === TolCommonUi.Enums.AutomationParameterType.GpioPinNum ? pinComponent
                                               : cell.param === TolCommonUi.Enums.AutomationParameterType.Message ? messageComponent
                                               : area._boxLabels[cell.param] !== undefined ? boxComponent
                                               : area._listTitles[cell.param] !== undefined ? listComponent : null
                            }
                            Component {
                                id: listComponent
                                ParameterListView {
                                    id: parameterList
                                    objectName: "parameterList_" + cell.key
                                    title: area._listTitles[cell.param]
                                    propertyName: cell.key
                                    rowWidth: area.gridCellWidth
                                    useModelValue: cell.param === TolCommonUi.Enums.AutomationParameterType.IntercomConnectionState
                                    model: area._values(cell.param)
                                    onPicked: (value) => {
                                        storedValue = value
                                        area._store(cell.key, value, true)
                                    }
                                    onCleared: {
                                        storedValue = ""
                                        area._store(cell.key, "", true)
                                    }
                                    function reload(reselect) {
                                        model = area._values(cell.param)
                                        const stored = area.automationObject[cell.key]
                                        if (reselect && stored !== "")
                                            setIndexByValue(stored)
                                        else
                                            clearIndex()
                                        if (currentIndex < 0) {
                                            storedValue = ""
                                            area._store(cell.key, "", false)
                                        }
                                    }
                                    Component.onCompleted: area._store(cell.key, "", false)
                                    // The connection states are named anew in a new language, the choice kept.
                                    readonly property var _texts: area.stateMachineEditObject
                                                                  ? area.stateMachineEditObject.translated : null
                                    on_TextsChanged: if (useModelValue) reload(true)
                                    Connections {
                                        target: area.stateMachineEditObject
                                        function onParamDeviceIdChanged() {
                                            if (cell.param === TolCommonUi.Enums.AutomationParameterType.AbonentId)
                                                parameterList.reload(false)
                                        }
                                        function onParamAbonentIdChanged() {
                                            if (cell.param === TolCommonUi.Enums.AutomationParameterType.AutomationId)
                                                parameterList.reload(true)
                                            else if (cell.param === TolCommonUi.Enums.AutomationParameterType.IntercomConnectionState)
                                                parameterList.reload(false)
                                        }
                                        function onParamAutomationIdChanged() {
                                            if (cell.param === TolCommonUi.Enums.AutomationParameterType.AbonentId)
                                                parameterList.reload(true)
                                            else if (cell.param === TolCommonUi.Enums.AutomationParameterType.IntercomConnectionState)
                                                parameterList.reload(false)
                                        }
                                    }
                                }
                            }
                            Component {
                                id: boxComponent
                                ColumnLayout {
                                    spacing: 3
                                    Label {
                                        Layout.margins: 3
                                        text: area._boxLabels[cell.param]
                                    }
                                    ComboBox {
                                        id: box
                                        objectName: "box_" + cell.key
                                        Layout.fillWidth: true
                                        Layout.leftMargin: 3
                                        Layout.rightMargin: 3
                                        textRole: "data"
                                        model: area._values(cell.param)
                                        onActivated: (index) => {
                                            const value = box.textAt(index)
                                            if (value !== area.automationObject[cell.key])
                                                area._store(cell.key, value, true)
                                        }
                                        // The box shows its first value, so the id says the same.
                                        Component.onCompleted: {
                                            currentIndex = 0
                                            if (count > 0)
                                                area._store(cell.key, textAt(0), false)
                                        }
                                    }
                                    Item { Layout.fillHeight: true }
                                }
                            }
                            Component {
                                id: pinComponent
                                ColumnLayout {
                                    spacing: 3
                                    Label {
                                        Layout.margins: 3
                                        text: qsTr("GPIO number")
                                    }
                                    SpinBox {
                                        id: pin
                                        objectName: "pinSpinBox"
                                        property int pinCount: area._values(2).length
                                        Layout.leftMargin: 3
                                        editable: true
                                        from: 1
                                        to: Math.max(1, pinCount)
                                        value: 1
                                        enabled: pinCount > 0
                                        onValueChanged: area._store("GpioPinNum", String(value), true)
                                        Component.onCompleted: area._store("GpioPinNum", String(value), false)
                                        Connections {
                                            target: area.stateMachineEditObject
                                            function onParamDeviceIdChanged() {
                                                pin.pinCount = area._values(2).length
                                                if (pin.pinCount > 0 && pin.value > pin.pinCount) {
                                                    pin.value = pin.pinCount
                                                    area._store("GpioPinNum", String(pin.value), false)
                                                }
                                            }
                                        }
                                    }
                                    Item { Layout.fillHeight: true }
                                }
                            }
                            Component {
                                id: messageComponent
                                ColumnLayout {
                                    spacing: 3
                                    Label {
                                        Layout.margins: 3
                                        text: qsTr("Message")
                                    }
                                    TextField {
                                        objectName: "messageField"
                                        Layout.fillWidth: true
                                        Layout.leftMargin: 3
                                        Layout.rightMargin: 3
                                        selectByMouse: true
                                        onTextChanged: {
                                            if (text === area.messageObject.message)
                                                return
                                            area.messageObject.message = text
                                            area.createStateMachineId()
                                            if (area.stateMachineEditObject)
                                                area.stateMachineEditObject.checkCanCreateIdWithParameterValue(
                                                            TolCommonUi.Enums.AutomationParameterType.Message, text)
                                        }
                                    }
                                    Item { Layout.fillHeight: true }
                                }
                            }
                        }
                    }
                }

                ColumnLayout {
                    id: mailForm
                    objectName: "mailForm"
                    anchors.fill: parent
                    visible: area.currentId === "SendMail"
                    spacing: 3
                    Label { text: qsTr("Mail server") }
                    MailTextField {
                        objectName: "mailServerField"
                        Layout.preferredWidth: area.gridCellWidth
                        object: area.mailObject
                        propertyName: "mailserver"
                        onTextChanged: area.createStateMachineId()
                    }
                    Label { text: qsTr("Subject") }
                    MailTextField {
                        objectName: "subjectField"
                        Layout.preferredWidth: area.gridCellWidth
                        object: area.mailObject
                        propertyName: "subject"
                        onTextChanged: area.createStateMachineId()
                    }
                    Label { text: qsTr("Body") }
                    Common.ObjectTextArea {
                        id: bodyArea
                        objectName: "bodyArea"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 182
                        object: area.mailObject
                        propertyName: "body"
                        validCheck: false
                        border.width: 1
                        border.color: Qt.rgba(Style.palette.shadow.r, Style.palette.shadow.g, Style.palette.shadow.b, 0.2)
                        onTextChanged: area.createStateMachineId()
                    }
                    Rectangle {
                        id: addressFrame
                        objectName: "mailAddresses"
                        property int selectedIndex: -1
                        Layout.fillWidth: true
                        Layout.preferredHeight: 182
                        color: Style.palette.base
                        border.width: 1
                        border.color: Style.palette.midlight
                        radius: 2
                        ColumnLayout {
                            anchors.fill: parent
                            anchors.margins: 1
                            spacing: 3
                            RowLayout {
                                Layout.fillWidth: true
                                Layout.leftMargin: 8
                                Layout.topMargin: 3
                                Layout.rightMargin: 3
                                Label {
                                    Layout.fillWidth: true
                                    text: qsTr("Addresses")
                                }
                                Button {
                                    id: removeAddress
                                    objectName: "removeAddressButton"
                                    Layout.preferredWidth: 35
                                    text: qsTr("-")
                                    enabled: addressFrame.selectedIndex >= 0 && addressFrame.selectedIndex < addressModel.count
                                    onClicked: area._removeAddress(addressFrame.selectedIndex)
                                }
                                Button {
                                    objectName: "addAddressButton"
                                    Layout.preferredWidth: 35
                                    text: qsTr("+")
                                    enabled: area.oneEmptyAddress
                                    onClicked: area._addAddress()
                                }
                            }
                            ListView {
                                id: addressList
                                objectName: "addressList"
                                Layout.fillWidth: true
                                Layout.preferredHeight: addressFrame.height - removeAddress.height - 6 - 2
                                clip: true
                                boundsBehavior: Flickable.StopAtBounds
                                model: addressModel
                                ScrollBar.vertical: ScrollBar {
                                    id: addressScroll
                                    policy: addressList.contentHeight > addressList.height ? ScrollBar.AlwaysOn
                                                                                           : ScrollBar.AsNeeded
                                }
                                delegate: Common.TolTextField {
                                    id: addressRow
                                    required property int index
                                    required property string address
                                    readonly property bool selected: addressFrame.selectedIndex === index
                                    objectName: "address_" + index
                                    width: addressList.width - (addressScroll.policy === ScrollBar.AlwaysOn ? addressScroll.width : 0)
                                    height: 24
                                    text: address
                                    selectByMouse: true
                                    color: selected ? Style.palette.light : Style.palette.text
                                    bgColor: selected ? Style.palette.highlight
                                                                : (index % 2 === 1 ? Style.palette.midlight : Style.palette.mid)
                                    onPressed: addressFrame.selectedIndex = index
                                    onActiveFocusChanged: if (activeFocus) addressFrame.selectedIndex = index
                                    onTextChanged: area._setAddress(index, text)
                                }
                            }
                        }
                    }
                    Item { Layout.fillHeight: true }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Label { text: qsTr("Result:") }
                Common.TolTextField {
                    id: resultField
                    objectName: "resultField"
                    Layout.fillWidth: true
                    selectByMouse: true
                }
            }
        }
    }
}
