JoystickSegment {
    orientation: 0
}
