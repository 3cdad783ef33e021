import QtQuick
import voder.gui

// A time bound: the typed local time "yyyy-MM-dd hh:mm:ss" goes as UTC with milliseconds; a text
// that does not read as such a time (also an impossible date) adds nothing.
DateTimeFilterTextField {
    id: dateField
    required property string filterName
    required property var filters
    signal newFilters(var newFilters)

    function resetFilter() { text = "" }
    // The moment in UTC as "yyyy-MM-dd hh:mm:ss.zzz", or "" when the text is no valid local time.
    function utcText(value) {
        const date = Date.fromLocaleString(Qt.locale("en_US"), value, "yyyy-MM-dd hh:mm:ss")
        if (!date || isNaN(date.getTime()))
            return ""
        // A day that does not exist rolls over; the text read back must be the text typed.
        if (date.toLocaleString(Qt.locale("en_US"), "yyyy-MM-dd hh:mm:ss") !== value)
            return ""
        return date.toISOString().replace("T", " ").replace("Z", "")
    }

    onTextChanged: {
        const list = (filters || []).filter(entry => entry.key !== filterName)
        const utc = utcText(text)
        if (utc !== "")
            list.push({ key: filterName, value: utc })
        newFilters(list)
    }
}
