import voder.gui

// The abonent page shown on its own keeps its own expanded boxes.
DeviceAndAbonentPropertiesArea {
    settingsCategory: "AbonentPropertiesArea"
}
