import QtQuick
import voder.gui

// A port number from 0 to 65535 bound to the object, written like ObjectTextField.
ObjectTextField {
    readonly property int integer: {
        const value = parseInt(text, 10)
        return isNaN(value) ? 0 : value
    }
    validator: IntValidator { bottom: 0; top: 65535 }
}
