JoystickSegment {
    orientation: 1
}
