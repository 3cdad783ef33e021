import QtQuick
import voder.gui

// A bound of a log query's time interval: typed, or picked from its popup on a double click.
DateTimePickerField {
    id: filterField
    signal dateApplied()

    onLeftMouseClicked: pickerPopup.open()

    DateTimePickerPopup {
        id: pickerPopup
        objectName: "pickerPopup"
        useUserDate: filterField.text !== "" && filterField.validDateTime
        userDate: Date.fromLocaleString(Qt.locale("en_US"), filterField.text, "yyyy-MM-dd hh:mm:ss")
        onApplied: date => {
            filterField.text = date
            filterField.dateApplied()
        }
    }
}
