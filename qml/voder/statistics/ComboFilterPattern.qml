import QtQuick
import QtQuick.Controls
import tolvane_common.gui as TolCommonUi

// A choice filter over items {"string", "number"}; item 0 ("All") sends nothing. An editable box
// sends its typed text when it is confirmed or loses the focus, unless it reads item 0's text.
// The box still stands on its former item while Enter confirms text of no item (it moves to -1
// only after `accepted`), so the index alone would drop text typed over "All".
ComboBox {
    id: combo
    required property string filterName
    required property var sourceFilters
    signal newFilters(var newFilters)

    textRole: "string"
    valueRole: "number"

    function _without() { return (sourceFilters || []).filter(entry => entry.key !== filterName) }
    function resetFilter() {
        currentIndex = 0
        if (editable)
            editText = textAt(0)
    }
    // Back on "All" without its filter, as after a renewed list.
    function backToAll() {
        if (count === 0)
            return
        currentIndex = 0
        newFilters(_without())
    }
    function updateFilter() {
        const list = _without()
        if (editText !== "" && editText !== textAt(0))
            list.push({ key: filterName, value: editText })
        newFilters(list)
    }

    onActivated: index => {
        const list = _without()
        const items = model || []
        const item = Array.prototype.find.call(items, entry => entry.number === index)
        if (item && index !== 0)
            list.push({ key: filterName, value: item.string })
        newFilters(list)
    }
    onAccepted: updateFilter()
    onActiveFocusChanged: if (!activeFocus && editable) updateFilter()
    Component.onCompleted: currentIndex = 0
    TolCommonUi.ChoiceKeeper { box: combo }
}
