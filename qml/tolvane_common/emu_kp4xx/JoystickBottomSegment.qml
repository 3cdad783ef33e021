JoystickSegment {
    orientation: 2
}
