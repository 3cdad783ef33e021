pragma Singleton
import QtQuick

// The native side writes instants in Qt's English text date form; shown here with the day and
// month names of the given locale, in the same order. A text that is no date stays as it is.
QtObject {
    function shown(textDate, localeName) {
        const time = new Date(textDate)
        if (textDate === "" || isNaN(time.getTime()))
            return textDate
        return time.toLocaleString(Qt.locale(localeName), "ddd MMM d HH:mm:ss yyyy")
    }
}
