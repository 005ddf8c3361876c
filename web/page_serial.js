// Channel 1 on the page: a port the person at the machine chooses through the Web Serial API
// (a pen plotter on a USB-serial adapter). src/frontend/web/page_serial_line.cpp opens it with
// the line format the system programs, sends the system's bytes to its writable stream and
// takes the received bytes from the buffer filled here. Without the API the control stays hidden
// and the channel has no device.
'use strict';

(function () {
  const kQueueLimit = 1024;     // bytes waiting for the port before the transmitter reads busy
  const kSignalsEveryMs = 20;   // how often the modem lines are read while the port is open
  const kDrainLimitMs = 2000;   // on close, bytes still queued get this long to go out
  // PageSerialLoss of src/frontend/web/page_bridge.h.
  const kLossNone = 0, kLossHungUp = 1, kLossFailed = 2;

  const control = document.getElementById('serial');
  const chooseButton = document.getElementById('serial-choose');
  const portLabel = document.getElementById('serial-port');

  const serial = {
    port: null,        // the chosen port
    openPort: null,    // the port that is open, with options
    isOpen: false,
    options: null,     // what it was opened with
    loss: kLossNone,
    received: [],
    outgoing: [],
    inFlight: 0,
    writer: null,
    reader: null,
    readDone: null,    // the read loop's end
    pumping: false,
    signals: null,     // the last getSignals() answer; null: the port reports none
    signalsTimer: 0,
    closing: Promise.resolve(),

    chosen() {
      return this.port !== null;
    },

    describe(port) {
      const info = typeof port.getInfo === 'function' ? port.getInfo() : {};
      const hex = (n) => n.toString(16).padStart(4, '0');
      return info.usbVendorId !== undefined
        ? `USB ${hex(info.usbVendorId)}:${hex(info.usbProductId || 0)}` : 'a serial port';
    },

    async choose() {
      let port;
      try {
        port = await navigator.serial.requestPort();
      } catch (e) {
        return;  // nothing chosen: the channel keeps what it had
      }
      if (port === this.port) return;
      // A port in use that is replaced is gone for the system, as a cable pulled out.
      if (this.isOpen) this.lose(kLossHungUp, 'replaced by another port');
      this.port = port;
      portLabel.textContent = 'Channel 1: ' + this.describe(port);
    },

    lose(loss, why) {
      if (this.loss === kLossNone) {
        this.loss = loss;
        console.error('serial channel 1: ' + why);
      }
    },

    // Opens the chosen port (closing it first when open); resolves to whether it opened.
    async openWith(baudRate, dataBits, parity, stopBits, hardwareFlow) {
      await this.closing;
      if (this.isOpen) {
        this.closePort();
        await this.closing;
      }
      const port = this.port;
      if (!port) return false;
      const options = { baudRate, dataBits, stopBits,
                        parity: parity === 'O' ? 'odd' : parity === 'E' ? 'even' : 'none',
                        flowControl: hardwareFlow ? 'hardware' : 'none' };
      this.loss = kLossNone;
      this.received = [];
      this.outgoing = [];
      try {
        await port.open(options);
      } catch (e) {
        this.lose(kLossFailed, 'cannot open: ' + e);
        return false;
      }
      this.isOpen = true;
      this.openPort = port;
      this.options = options;
      this.writer = port.writable.getWriter();
      this.readDone = this.readLoop(port);
      this.signals = null;
      if (typeof port.getSignals === 'function') {
        await this.readSignals(port);
        this.signalsTimer = setInterval(() => this.readSignals(port), kSignalsEveryMs);
      }
      return true;
    },

    async readSignals(port) {
      try {
        const s = await port.getSignals();
        if (this.isOpen && port === this.openPort) this.signals = s;
      } catch (e) {
        // A port that cannot say (or has gone: the read loop tells) keeps its last answer.
      }
    },

    async readLoop(port) {
      while (this.isOpen && port.readable) {
        const reader = port.readable.getReader();
        this.reader = reader;
        try {
          for (;;) {
            const { value, done } = await reader.read();
            if (done) break;
            for (const byte of value) this.received.push(byte);
          }
        } catch (e) {
          // A framing or parity error leaves the stream usable; a lost device does not.
          if (!port.readable && this.isOpen) this.lose(kLossHungUp, 'read: ' + e);
        } finally {
          reader.releaseLock();
          this.reader = null;
        }
      }
      if (this.isOpen && !port.readable) this.lose(kLossHungUp, 'the port stopped reading');
    },

    async pump() {
      if (this.pumping) return;
      this.pumping = true;
      try {
        while (this.outgoing.length > 0 && this.writer && this.loss === kLossNone) {
          const chunk = Uint8Array.from(this.outgoing);
          this.outgoing = [];
          this.inFlight = chunk.length;
          await this.writer.write(chunk);
          this.inFlight = 0;
        }
      } catch (e) {
        this.lose(kLossHungUp, 'write: ' + e);
      } finally {
        this.inFlight = 0;
        this.pumping = false;
      }
    },

    // Fields as SerialField of src/frontend/web/page_bridge.cpp.
    status(fieldsPtr) {
      const f = fieldsPtr >> 2;
      const usable = this.isOpen && this.loss === kLossNone;
      const s = this.signals;
      HEAP32[f] = usable && this.outgoing.length + this.inFlight < kQueueLimit ? 1 : 0;
      HEAP32[f + 1] = usable && this.received.length > 0 ? 1 : 0;
      HEAP32[f + 2] = s ? 1 : 0;
      HEAP32[f + 3] = s && s.dataSetReady ? 1 : 0;
      HEAP32[f + 4] = s && s.dataCarrierDetect ? 1 : 0;
      HEAP32[f + 5] = s && s.clearToSend ? 1 : 0;
      HEAP32[f + 6] = s && s.ringIndicator ? 1 : 0;
      HEAP32[f + 7] = this.isOpen || this.loss !== kLossNone ? this.loss : kLossFailed;
    },

    setSignals(dtr, rts) {
      const port = this.openPort;
      if (!this.isOpen || !port || typeof port.setSignals !== 'function') return;
      const signals = { dataTerminalReady: dtr };
      if (rts !== null) signals.requestToSend = rts;  // null: the handshake drives it
      port.setSignals(signals).catch(() => {});
    },

    send(byte) {
      if (!this.isOpen || this.loss !== kLossNone) return;
      this.outgoing.push(byte);
      this.pump();
    },

    receive() {
      return this.received.length > 0 ? this.received.shift() : -1;
    },

    close() {
      if (this.isOpen) this.closePort();
    },

    // Lets the port go once what was queued went out (or the time for it is over).
    closePort() {
      const port = this.openPort;
      this.openPort = null;
      const writer = this.writer, reader = this.reader, readDone = this.readDone;
      this.isOpen = false;
      clearInterval(this.signalsTimer);
      const previous = this.closing;
      this.closing = (async () => {
        await previous;
        const end = performance.now() + kDrainLimitMs;
        while ((this.pumping || this.outgoing.length > 0) && this.loss === kLossNone &&
               performance.now() < end)
          await new Promise((r) => setTimeout(r, 10));
        this.outgoing = [];
        try { if (reader) await reader.cancel(); } catch (e) { /* already gone */ }
        try { await readDone; } catch (e) { /* ended */ }
        try { if (writer) writer.releaseLock(); } catch (e) { /* already released */ }
        try { if (port) await port.close(); } catch (e) { /* gone with the device */ }
        this.writer = null;
        this.received = [];
      })();
    },
  };

  window.mtfPage.serial = {
    chosen: () => serial.chosen(),
    open: (baud, bits, parity, stop, hardware) => serial.openWith(baud, bits, parity, stop, hardware),
    status: (fieldsPtr) => serial.status(fieldsPtr),
    setSignals: (dtr, rts) => serial.setSignals(dtr, rts),
    send: (byte) => serial.send(byte),
    receive: () => serial.receive(),
    close: () => serial.close(),
    state: serial,  // for a look from the console
  };

  if ('serial' in navigator) {
    control.hidden = false;
    chooseButton.addEventListener('click', async () => {
      await serial.choose();
      // The keys go back to the machine (Enter or Space would press the button again).
      chooseButton.blur();
      document.getElementById('screen').focus();
    });
    navigator.serial.addEventListener('disconnect', (e) => {
      if (e.target !== serial.port) return;
      if (serial.isOpen) serial.lose(kLossHungUp, 'the device was unplugged');
      serial.port = null;
      portLabel.textContent = 'Channel 1: unplugged';
    });
  }
})();
