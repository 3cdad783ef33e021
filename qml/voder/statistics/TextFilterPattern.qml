import QtQuick
import voder.gui

// A text filter: one entry under its key while the text is not empty, the text as typed.
TolTextField {
    id: field
    required property string filterName
    property var filters: []
    signal newFilters(var newFilters)

    function resetFilter() { text = "" }

    implicitWidth: 160

    onTextChanged: {
        const list = (filters || []).filter(entry => entry.key !== filterName)
        if (text !== "")
            list.push({ key: filterName, value: text })
        newFilters(list)
    }
}
