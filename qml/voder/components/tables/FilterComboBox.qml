import QtQuick
import QtQuick.Controls
import voder.gui

// A combo box whose list is a multiple choice of values; while some but not all values are chosen
// it is green when the filtered view still has rows and red when it has none.
ComboBox {
    id: box
    required property var allItems
    property bool foundSome: false
    readonly property alias checkState: selectPopup.checkState
    property alias alwaysSelectedValues: selectPopup.alwaysSelectedValues
    property alias selectedValues: selectPopup.selectedValues
    property alias maximumPopupWidth: selectPopup.maximunWidth

    function resetAll() { selectPopup.resetAll() }

    implicitContentWidthPolicy: ComboBox.ContentItemImplicitWidth
    textRole: "string"
    valueRole: "number"
    state: checkState !== Qt.PartiallyChecked ? "" : (foundSome ? "found" : "notFound")
    states: [
        State { name: "found"; PropertyChanges { box.palette.button: Style.filterFoundColor } },
        State { name: "notFound"; PropertyChanges { box.palette.button: Style.filterNotFoundColor } }
    ]

    // The title or the chosen values, elided to the box. No clip: the filter row scrolls the box
    // out of its panel, and a clip inside that row's clip left the text drawn beside the panel.
    contentItem: Text {
        topPadding: 4
        bottomPadding: 4
        leftPadding: 4 - box.padding
        rightPadding: 4 - box.padding
        text: box.displayText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        font: box.font
        color: box.palette.buttonText
    }

    popup: ItemSelectPopup { // qmllint disable deferred-property-id
        id: selectPopup
        y: box.height
        allItems: box.allItems
        textRole: box.textRole
        valueRole: box.valueRole
    }
}
