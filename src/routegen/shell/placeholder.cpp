namespace routegen {}
