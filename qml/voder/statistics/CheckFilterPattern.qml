import QtQuick
import voder.gui

// A check filter: {key, true} while the box is checked.
TolVoderCheckBox {
    id: box
    required property string filterName
    required property var filters
    signal newFilters(var newFilters)

    function resetFilter() { checked = false }

    onToggled: {
        const list = (filters || []).filter(entry => entry.key !== filterName)
        if (checked)
            list.push({ key: filterName, value: true })
        newFilters(list)
    }
}
