import QtQuick
import QtQuick.Controls
import voder.gui

// Every error, warning and notice reported through the bridge, with its time, newest at the
// bottom. Lives as long as the window, so entries outlast a logout. At most `maxRows` are kept,
// oldest out first: a failure repeating every second must not grow memory for days.
Item {
    id: errorArea
    objectName: "errorArea"
    readonly property alias count: list_model.count
    property bool errorOccured: false
    property bool warningOccured: false
    property int maxRows: 10000

    function add(time, text, kind) {
        if (list_model.count >= maxRows)
            list_model.remove(0, list_model.count - maxRows + 1)
        list_model.append({ errorTime: String(time), errorText: String(text), errorType: kind })
        if (kind === Enums.ErrorType.Error)
            errorOccured = true
        else if (kind === Enums.ErrorType.Warning)
            warningOccured = true
    }
    function clear() {
        list_model.clear()
        reset()
    }
    function reset() {
        errorOccured = false
        warningOccured = false
    }
    function iconFor(kind) {
        return kind === Enums.ErrorType.Warning ? Icons.warningYellow : kind === Enums.ErrorType.Error ? Icons.warningRed : ""
    }

    Connections {
        target: _qml_bridge
        function onNewErrorAdded(time, text, kind) { errorArea.add(time, text, kind) }
    }

    ListModel {
        id: list_model
        objectName: "errorListModel"
        onCountChanged: {
            list_view.currentIndex = count - 1
            list_view.positionViewAtEnd()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Style.palette.light
        border.width: 5
        border.color: Style.palette.base

        ListView {
            id: list_view
            objectName: "errorList"
            anchors.fill: parent
            anchors.margins: 10
            clip: true
            model: list_model
            ScrollBar.vertical: ScrollBar { id: vbar }
            delegate: Item {
                id: row
                required property int index
                required property string errorTime
                required property string errorText
                required property int errorType
                width: list_view.width - vbar.width
                // A long error wraps onto as many lines as it needs.
                height: Math.max(Style.tableTextPixelSize + 10, row_text.implicitHeight + 4)
                Image {
                    id: icon
                    objectName: "errorIcon"
                    anchors.top: parent.top
                    anchors.topMargin: 2
                    source: errorArea.iconFor(row.errorType)
                    readonly property bool shown: errorArea.iconFor(row.errorType) !== ""
                    visible: shown
                    width: shown ? Style.tableTextPixelSize + 4 : 0
                    height: Style.tableTextPixelSize + 6
                    sourceSize.width: Style.tableTextPixelSize + 4
                    sourceSize.height: Style.tableTextPixelSize + 6
                    fillMode: Image.PreserveAspectCrop
                }
                TextArea {
                    id: row_text
                    objectName: "errorRowText"
                    anchors.left: icon.right
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.topMargin: 2
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    font.pixelSize: Style.tableTextPixelSize
                    color: Style.palette.text
                    selectionColor: Style.palette.highlight
                    selectedTextColor: Style.palette.highlightedText
                    text: row.errorTime + ": " + row.errorText
                    background: null
                    leftPadding: 2
                    rightPadding: 2
                    topPadding: 0
                    bottomPadding: 0
                }
            }
        }
    }
}
