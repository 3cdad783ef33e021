import QtQuick
import voder.gui

// The typed gain of a level slider: applied when the user changes the value, when the box
// loses the focus, and 1.5 s after the last change of its text.
VerticalDecimalSpinBox {
    id: audioSpin
    required property var audioSlider

    function _apply(gain) {
        if (audioSlider && !isNaN(gain))
            audioSlider.updateGain(gain)
    }

    value: audioSlider ? Math.round(audioSlider.gain * decimalFactor) : 0
    onValueModified: _apply(realValue)
    onActiveFocusChanged: if (!activeFocus) _apply(realValue)
    onDisplayTextChanged: typedGainTimer.restart()
    Timer {
        id: typedGainTimer
        interval: 1500
        repeat: false
        onTriggered: {
            const input = audioSpin.contentItem
            const typed = input && input.text !== undefined ? input.text : audioSpin.displayText
            let gain = NaN
            try {
                gain = Number.fromLocaleString(Qt.locale(), typed)
            } catch (error) {
                return
            }
            audioSpin._apply(gain)
        }
    }
}
