import QtQuick
import QtQuick.Controls
import voder.gui

// A scrolling text area bound to the object; pale red while it is marked as an error text and
// holds one.
Rectangle {
    id: areaBox
    required property var object
    required property string propertyName
    property bool checkError: false
    property bool validCheck: true
    property bool readOnly: false
    readonly property bool _usable: !!object && (!validCheck || object.valid === true)
    readonly property string textInObject: _usable && object[propertyName] !== undefined && object[propertyName] !== null
                                           ? String(object[propertyName]) : ""
    readonly property alias text: area.text

    function updateText() {
        if (object && area.text !== textInObject)
            area.text = textInObject
    }

    enabled: _usable
    color: checkError && area.text !== "" ? Style.errorTextBkgColor : Style.palette.light
    onObjectChanged: updateText()
    onPropertyNameChanged: updateText()
    onTextInObjectChanged: updateText()

    ScrollView {
        id: areaScroll
        anchors.fill: parent
        clip: true
        ScrollBar.vertical.policy: area.contentHeight > areaScroll.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        TextArea {
            id: area
            objectName: "textArea"
            font.pixelSize: Style.tableTextPixelSize
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            selectByMouse: true
            readOnly: areaBox.readOnly
            color: Style.palette.text
            background: null
            onTextChanged: {
                if (!areaBox._usable)
                    return
                const value = areaBox.object[areaBox.propertyName]
                if (value === undefined || value === null ? text !== "" : String(value) !== text)
                    areaBox.object[areaBox.propertyName] = text
            }
            Component.onCompleted: areaBox.updateText()
        }
    }
}
