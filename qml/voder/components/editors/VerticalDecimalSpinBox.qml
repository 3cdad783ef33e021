import QtQuick
import voder.gui

// A fixed-point decimal: value is the real value times decimalFactor; -80.0 to 12.0 in steps
// of 1.0.
VerticalSpinBox {
    id: decimalSpin
    property int decimals: 1
    readonly property int decimalFactor: Math.pow(10, decimals)
    readonly property real realValue: value / decimalFactor

    function decimalToInt(decimal) { return Math.round(decimal * decimalFactor) }
    function realValueFromText() { return Number.fromLocaleString(Qt.locale(), displayText) }

    from: -80 * decimalFactor
    to: 12 * decimalFactor
    stepSize: decimalFactor
    editable: true
    validator: DoubleValidator {
        bottom: Math.min(decimalSpin.from, decimalSpin.to)
        top: Math.max(decimalSpin.from, decimalSpin.to)
        decimals: decimalSpin.decimals
        notation: DoubleValidator.StandardNotation
        locale: Qt.locale().name
    }
    textFromValue: function(value, locale) {
        return Number(value / decimalFactor).toLocaleString(locale, "f", decimals)
    }
    valueFromText: function(text, locale) {
        try {
            return Math.round(Number.fromLocaleString(locale, text) * decimalFactor)
        } catch (error) {
            return value
        }
    }
}
