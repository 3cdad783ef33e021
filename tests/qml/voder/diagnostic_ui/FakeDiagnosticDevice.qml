import QtQuick
import "../../fakes"

// A device object as the diagnostics page reads it: the fake device with its diagnostic state.
FakeDevice {
    property int diagnosticState: 0
}
