namespace geosend {}
