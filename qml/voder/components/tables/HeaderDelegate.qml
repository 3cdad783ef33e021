import QtQuick
import voder.gui

// One column title: the text elided at the right and an optional sort chevron. Titles come from
// the server, so they are shown as plain text.
Rectangle {
    id: cell
    property bool showSortIndicator: false
    property bool sorted: false
    property bool ascending: false
    property int textPixelSize: 14
    property string text: ""

    readonly property real titleImplicitWidth: titleText.implicitWidth

    function getDesiredWidth() { return titleText.implicitWidth + textPixelSize }

    implicitWidth: titleText.implicitWidth
    implicitHeight: Math.ceil(titleText.implicitHeight * 1.5)
    gradient: Gradient {
        GradientStop { position: 0; color: Qt.lighter(Style.palette.button, 1.24) }
        GradientStop { position: 1; color: Qt.lighter(Style.palette.button, 1.02) }
    }

    readonly property int _freeSpace: Math.floor(Math.max(0, width - titleText.implicitWidth))
    readonly property int _spacer: Math.min(_freeSpace / 2, Style.defaultLayoutSpacing)
    readonly property string _chevron: {
        if (!sorted)
            return "less_gray_36dp"
        const light = Style.light
        if (ascending)
            return light ? "less_black_36dp" : "less_white_36dp"
        return light ? "more_black_36dp" : "more_white_36dp"
    }

    Row {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        Item { width: cell._spacer; height: cell.textPixelSize }
        Text {
            id: titleText
            objectName: "titleText"
            width: Math.max(0, cell.width - chevron.width - 2 * cell._spacer)
            anchors.verticalCenter: parent.verticalCenter
            text: cell.text
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: cell.textPixelSize
            color: Style.palette.text
            elide: Text.ElideRight
        }
        Image {
            id: chevron
            objectName: "sortChevron"
            anchors.verticalCenter: parent.verticalCenter
            height: cell.textPixelSize
            width: cell.showSortIndicator ? cell.textPixelSize : 0
            visible: cell.showSortIndicator
            fillMode: Image.PreserveAspectFit
            cache: false
            source: "qrc:/qt/qml/voder/gui/qml/resources/images/baseline_expand_" + cell._chevron
        }
        Item { width: cell._spacer; height: cell.textPixelSize }
    }
}
