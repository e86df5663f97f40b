// Runs the Khronos glTF validator over the files named on the command
// line; prints each file's issues and exits 1 when any file has an error
// or a warning. NODE_PATH names the folder the validator is installed in.
'use strict';
const fs = require('fs');
const path = require('path');
const validator = require('gltf-validator');

async function validate(file) {
  const bytes = new Uint8Array(fs.readFileSync(file));
  const folder = path.dirname(file);
  const report = await validator.validateBytes(bytes, {
    uri: path.basename(file),
    externalResourceFunction: (uri) =>
      new Promise((resolve, reject) => {
        fs.readFile(path.join(folder, decodeURIComponent(uri)), (error, data) =>
          error ? reject(error.toString()) : resolve(new Uint8Array(data)));
      }),
  });
  const { numErrors, numWarnings } = report.issues;
  for (const message of report.issues.messages) {
    if (message.severity <= 1) {
      console.log(`${file}: ${message.code} ${message.message} (${message.pointer || ''})`);
    }
  }
  console.log(`${file}: ${numErrors} errors, ${numWarnings} warnings, ${report.issues.numInfos} infos`);
  return numErrors + numWarnings === 0;
}

(async () => {
  let good = true;
  for (const file of process.argv.slice(2)) good = (await validate(file)) && good;
  process.exit(good ? 0 : 1);
})().catch((error) => {
  console.error(error);
  process.exit(2);
});
