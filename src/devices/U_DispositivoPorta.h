#pragma once

#include <QString>

// The device node behind a port name of the settings ("COM3", "LPT1",
// "PRN"), used for serial lines and printer ports alike:
// - a full path ("/dev/ttyUSB0") is taken as is;
// - the environment variable KORVA_PORT_<NAME> (for example
//   KORVA_PORT_COM7=/dev/pts/5), when set, names the node of that port;
// - otherwise COMn is /dev/ttyS<n-1>, LPTn is /dev/lp<n-1> and PRN is
//   /dev/lp0;
// - any other name is returned unchanged.
QString DispositivoDaPorta(const QString &porta);
