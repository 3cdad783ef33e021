import QtQuick
import voder.gui

// A point in time typed as "YYYY-MM-DD HH:MM:SS" ("/" also accepted between the date's parts and
// before the time). Anything can be typed; a malformed text only shows the error background.
// Only real calendar days pass (no 31st in 30-day months, the 29th of February in leap years), so
// what passes the check converts to a date on the screens that use it.
TolTextField {
    id: dateTimeField
    readonly property var dtRegExp: new RegExp("^(?:(?:19|20)\\d\\d[-/](?:(?:0[13578]|1[02])[-/](?:0[1-9]|[12]\\d|3[01])"
                                               + "|(?:0[469]|11)[-/](?:0[1-9]|[12]\\d|30)|02[-/](?:0[1-9]|1\\d|2[0-8]))"
                                               + "|(?:(?:19|20)(?:0[48]|[2468][048]|[13579][26])|2000)[-/]02[-/]29)"
                                               + "[ /](?:[01]?\\d|2[0-3]):[0-5]\\d:[0-5]\\d$")
    readonly property bool validDateTime: isValid()

    function isValid() { return text === "" || dtRegExp.test(text) }
    // The background follows validDateTime by binding, so it also follows a theme change.
    function validate() { return isValid() }

    placeholderText: qsTr("YYYY-MM-DD HH:MM:SS")
    bgColor: validDateTime ? Style.palette.base : Style.errorTextBkgColor
}
