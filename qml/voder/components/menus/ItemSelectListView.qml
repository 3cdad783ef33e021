import QtQuick
import QtQuick.Controls
import voder.gui

// A check list for choosing any number of values, with "Select All" and "Clear All" above the
// rows. Values in alwaysSelectedValues cannot be unchosen. selectedValues is always replaced by a
// new array, so its change notification fires on every change.
ListView {
    id: list
    required property var allItems
    property var selectedValues: []
    property var alwaysSelectedValues: []
    property string textRole: "name"
    property string valueRole: "role"
    readonly property int checkState: {
        const chosen = selectedValues ? selectedValues.length : 0
        if (chosen === 0)
            return Qt.Unchecked
        return chosen === count ? Qt.Checked : Qt.PartiallyChecked
    }
    property int maxDelegateWidth: 0
    property int maximumWidth: 0

    function changeAllSelection(select) {
        if (select) {
            const values = []
            const items = allItems ? allItems : []
            for (let i = 0; i < items.length; ++i)
                values.push(items[i][valueRole])
            selectedValues = values
        } else {
            selectedValues = alwaysSelectedValues ? alwaysSelectedValues.slice() : []
        }
    }
    // The same 17-pixel margin as a row's growth: without it a new list came out narrower than
    // its widest row and elided that row's text.
    function resetMaxDelegateWidth() {
        let widest = -17
        for (let i = 0; i < count; ++i) {
            const row = itemAtIndex(i)
            if (row)
                widest = Math.max(widest, row.implicitWidth)
        }
        maxDelegateWidth = widest + 17
    }
    function _setChosen(value, chosen) {
        const values = selectedValues ? selectedValues.slice() : []
        const at = values.indexOf(value)
        if (chosen && at < 0)
            values.push(value)
        else if (!chosen && at >= 0)
            values.splice(at, 1)
        else
            return
        selectedValues = values
    }

    model: allItems
    implicitWidth: {
        const wanted = Math.max(1, maxDelegateWidth)
        return maximumWidth > 0 ? Math.min(wanted, maximumWidth) : wanted
    }
    implicitHeight: contentHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    maximumFlickVelocity: 700
    onAllItemsChanged: widestLater.start()

    // Measured once the rows of the new list exist.
    Timer { id: widestLater; interval: 0; onTriggered: list.resetMaxDelegateWidth() }

    header: Column {
        width: list.width
        AllButton {
            objectName: "selectAllButton"
            text: qsTr("Select All")
            enabled: list.checkState !== Qt.Checked
            onPressed: list.changeAllSelection(true)
        }
        AllButton {
            objectName: "clearAllButton"
            text: qsTr("Clear All")
            enabled: list.checkState !== Qt.Unchecked
            onPressed: list.changeAllSelection(false)
        }
    }

    delegate: CheckDelegate {
        id: row
        required property int index
        required property var modelData
        readonly property var value: modelData[list.valueRole]
        width: list.width
        padding: 3
        text: String(modelData[list.textRole])
        enabled: !list.alwaysSelectedValues || list.alwaysSelectedValues.indexOf(value) < 0
        highlighted: hovered && enabled
        checked: list.selectedValues !== undefined && list.selectedValues.indexOf(value) >= 0
        background: Rectangle {
            color: row.highlighted ? Style.palette.highlight : (row.index % 2 === 0 ? Style.palette.base : Style.palette.alternateBase)
        }
        contentItem: Text {
            rightPadding: row.indicator ? row.indicator.width + row.spacing : 0
            text: row.text
            textFormat: Text.PlainText
            color: row.highlighted ? Style.palette.highlightedText : Style.palette.text
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        onToggled: list._setChosen(value, checked)
        onImplicitWidthChanged: if (list.maxDelegateWidth < implicitWidth + 17) list.maxDelegateWidth = implicitWidth + 17
    }

    component AllButton: Button {
        id: allButton
        width: parent ? parent.width : 0
        flat: true
        focusPolicy: Qt.NoFocus
        readonly property bool _lit: enabled && (hovered || pressed)
        contentItem: Text {
            text: allButton.text
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            color: allButton._lit ? Style.palette.highlightedText : Style.palette.text
        }
        background: Rectangle { color: allButton._lit ? Style.palette.highlight : Style.palette.base }
    }
}
