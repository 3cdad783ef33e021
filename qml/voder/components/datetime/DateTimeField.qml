import QtQuick
import voder.gui

// A date-time field with the window's text menu.
DateTimeValidateField {
    ContextMenuMouseArea {}
}
