import QtQuick
import QtQuick.Controls

// A decimal text shown with `decimals` decimals in the application's locale; empty stays empty.
Label {
    property int decimals: 2
    property string inputValue: "0.0"
    textFormat: Text.PlainText
    text: {
        if (inputValue === "")
            return ""
        const value = Number(inputValue)
        if (isNaN(value))
            return inputValue
        const locale = Qt.locale()
        return value.toLocaleString(locale, "f", decimals).split(locale.groupSeparator).join("")
    }
}
