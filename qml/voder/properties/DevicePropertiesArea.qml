import voder.gui

// The device page shown on its own keeps its own expanded boxes.
DeviceAndAbonentPropertiesArea {
    settingsCategory: "DevicePropertiesArea"
}
