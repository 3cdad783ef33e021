import QtQuick
import voder.gui

// A multiple choice over items {"string", "number", "role"}: it reads "All" while nothing is
// chosen, else the chosen texts in the order they were chosen. With a filterName its chosen keys
// ("role") go under that name as one compact JSON array, in the same order.
FilterComboBox {
    id: box
    property string filterName: ""
    property var filters: []
    signal newFilters(var newFilters)

    function resetFilter() { selectedValues = [] }
    function textOf(value) {
        const items = allItems || []
        for (let i = 0; i < items.length; ++i) {
            if (items[i][valueRole] === value)
                return String(items[i][textRole])
        }
        return String(value)
    }

    valueRole: "role"
    displayText: !selectedValues || selectedValues.length === 0 ? qsTr("All")
                                                                : selectedValues.map(textOf).join("; ")
    onSelectedValuesChanged: {
        if (filterName === "")
            return
        const list = (filters || []).filter(entry => entry.key !== filterName)
        if (selectedValues && selectedValues.length > 0)
            list.push({ key: filterName, value: JSON.stringify(selectedValues) })
        newFilters(list)
    }
}
